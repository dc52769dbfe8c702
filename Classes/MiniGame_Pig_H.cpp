#include "MiniGame_Pig_H.h"

#include "MiniGame_Robot1_H.h"
#include "SceneKit.h"
#include "engine/log.h"

namespace {
const int kFirstLoggedGrab = 3;  // grabs of pieces 3 to 7 write the piece's tag
const int kTail = 7;             // restacks alone; pieces 1 and 2 restack together

const PuzzleTable kPig{
    .picture = 9,
    .pieces =
        {
         // opening   start     wiggle  target    z (a group piece: its slot's)  slot group
         {kPerAxis, {511, 206}, +1, {421, 541}, 5, kNoGroup},
         {kPerAxis, {170, 228}, +1, {230, 511}, 6, kNoGroup},
         {kPerAxis, {95, 486}, +1, {471, 471}, 3, kGroupA},
         {kPerAxis, {655, 484}, +1, {526, 443}, 4, kGroupA},
         {kPerAxis, {123, 710}, +1, {366, 432}, 3, kGroupB},
         {kPerAxis, {543, 767}, +1, {425, 395}, 4, kGroupB},
         {kPerAxis, {667, 629}, +1, {603, 636}, 6, kNoGroup},
        },
    .voice = "Pig.m4a",
    .voiceLoops = true,
    .stopSoundDelay = 1.7f,
    .successor = &MiniGame_Robot1_H::scene,
    .logsBuild = true,
    .logsLayerPoint = true,
};
}  // namespace

MiniGame_Pig_H::MiniGame_Pig_H() : MiniGame_Frame_H(kPig) {}
engine::Scene* MiniGame_Pig_H::scene() { return SceneKit::sceneOf<MiniGame_Pig_H>(); }
MiniGame_Pig_H* MiniGame_Pig_H::create() { return engine::makeAutoreleased<MiniGame_Pig_H>(); }

void MiniGame_Pig_H::pieceCreated(int, QIRImage* piece) { piece->applyTag(tagCounter++); }

void MiniGame_Pig_H::pieceGrabbed(int k) {
    if (k >= kFirstLoggedGrab) engine::log("%d", pieceSprite(k)->fetchTag());
}

void MiniGame_Pig_H::applyPlacedZ(int k, int owner) {
    const std::vector<PieceEntry>& pieces = table().pieces;
    const int group = pieces[k - 1].group;
    if (group == kNoGroup) {
        const int first = k == kTail ? kTail : 1;
        const int last = k == kTail ? kTail : 2;
        for (int j = first; j <= last; ++j) setPieceZ(j, pieces[j - 1].z);
        return;
    }
    // The snapping piece takes its slot's z-order, its partner that of the group's other slot.
    for (int j = 1; j <= pieceCount(); ++j) {
        if (pieces[j - 1].group != group) continue;
        if (j == k) {
            setPieceZ(j, pieces[owner - 1].z);
        } else {
            const int otherSlot = owner == k ? j : k;
            setPieceZ(j, pieces[otherSlot - 1].z);
        }
    }
}

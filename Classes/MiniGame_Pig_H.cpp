/*
 * Describes a seven-piece puzzle in a constant table and adds three hooks to the base's handling
 * of pieces. pieceCreated numbers the pieces through a running counter, pieceGrabbed logs that
 * number, and applyPlacedZ restacks pieces after a snap. The table's groups and z values drive the
 * restacking, so table and hook have to be changed together.
 */
#include "MiniGame_Pig_H.h"

#include "MiniGame_Robot1_H.h"
#include "SceneKit.h"
#include "engine/log.h"

namespace {
const int kFirstLoggedGrab = 3;  // grabs of pieces 3 to 7 write the piece's tag
const int kTail = 7;             // restacks alone; pieces 1 and 2 restack together

// The two slots of a group differ in z, 3 and 4, so pieces that trade slots must trade z as well.
const PuzzleTable kPig{
    .picture = 9,
    .pieces =
        {
            // A group piece takes its slot's z.
            {.scale = kPerAxis, .start = {511, 206}, .wiggle = +1, .target = {421, 541}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {170, 228}, .wiggle = +1, .target = {230, 511}, .z = 6, .group = kNoGroup},
            {.scale = kPerAxis, .start = {95, 486}, .wiggle = +1, .target = {471, 471}, .z = 3, .group = kGroupA},
            {.scale = kPerAxis, .start = {655, 484}, .wiggle = +1, .target = {526, 443}, .z = 4, .group = kGroupA},
            {.scale = kPerAxis, .start = {123, 710}, .wiggle = +1, .target = {366, 432}, .z = 3, .group = kGroupB},
            {.scale = kPerAxis, .start = {543, 767}, .wiggle = +1, .target = {425, 395}, .z = 4, .group = kGroupB},
            {.scale = kPerAxis, .start = {667, 629}, .wiggle = +1, .target = {603, 636}, .z = 6, .group = kNoGroup},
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

// The piece number is ignored: tags follow the order of the calls, 0 for the first piece and 6 for
// the seventh. They match the number less one only while pieces are created once and in order.
void MiniGame_Pig_H::pieceCreated(int, QIRImage* piece) { piece->applyTag(tagCounter++); }

void MiniGame_Pig_H::pieceGrabbed(int k) {
    if (k >= kFirstLoggedGrab) engine::log("%d", pieceSprite(k)->fetchTag());
}

void MiniGame_Pig_H::applyPlacedZ(int k, int owner) {
    const std::vector<PieceEntry>& pieces = table().pieces;
    const int group = pieces[k - 1].group;
    // Ungrouped pieces keep their own z, so owner plays no part here. Piece 7 resets itself alone,
    // and 1 or 2 resets both. Another ungrouped piece would fall into the range 1 to 2 and leave
    // itself out.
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
            // If piece 3 snaps into slot 4, it takes z 4 and piece 4 gets slot 3's z, 3. If piece
            // 3 takes its own slot, piece 4 keeps z 4. This relies on groups of exactly two.
            const int otherSlot = owner == k ? j : k;
            setPieceZ(j, pieces[otherSlot - 1].z);
        }
    }
}

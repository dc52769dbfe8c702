#include "MiniGame_Robot4_H.h"

#include "MiniGame_Robot5_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kRobot4{
    .picture = 13,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {655, 111}, +1, {386, 469}, 5, kNoGroup},
         {kPerAxis, {115, 809}, -1, {384, 723}, 4, kNoGroup},
         {kPerAxis, {116, 172}, +1, {224, 446}, 3, kNoGroup},
         {kPerAxis, {638, 760}, +1, {547, 447}, 3, kNoGroup},
         {kPerAxis, {112, 509}, -1, {444, 258}, 3, kGroupA},
         {kPerAxis, {634, 480}, -1, {323, 258}, 3, kGroupA},
        },
    .voice = "Robot (4).m4a",
    .successor = &MiniGame_Robot5_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_Robot4_H::MiniGame_Robot4_H() : MiniGame_Frame_H(kRobot4) {}
engine::Scene* MiniGame_Robot4_H::scene() { return SceneKit::sceneOf<MiniGame_Robot4_H>(); }
MiniGame_Robot4_H* MiniGame_Robot4_H::create() { return engine::makeAutoreleased<MiniGame_Robot4_H>(); }

void MiniGame_Robot4_H::applyPlacedZ(int k, int) {
    const std::vector<PieceEntry>& pieces = table().pieces;
    const bool feet = pieces[k - 1].group == kGroupA;
    for (int j = 1; j <= pieceCount(); ++j)
        if ((pieces[j - 1].group == kGroupA) == feet) setPieceZ(j, pieces[j - 1].z);
}

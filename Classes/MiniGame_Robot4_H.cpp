/*
 * Describes a six-piece puzzle in a constant table and overrides how z-orders are applied after a
 * snap. The group of the snapped piece picks which pieces applyPlacedZ restacks, and their z
 * values come from the same table.
 */
#include "MiniGame_Robot4_H.h"

#include "MiniGame_Robot5_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kRobot4{
    .picture = 13,
    .pieces =
        {
            {.scale = kPerAxis, .start = {655, 111}, .wiggle = +1, .target = {386, 469}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {115, 809}, .wiggle = -1, .target = {384, 723}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {116, 172}, .wiggle = +1, .target = {224, 446}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {638, 760}, .wiggle = +1, .target = {547, 447}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {112, 509}, .wiggle = -1, .target = {444, 258}, .z = 3, .group = kGroupA},
            {.scale = kPerAxis, .start = {634, 480}, .wiggle = -1, .target = {323, 258}, .z = 3, .group = kGroupA},
        },
    .voice = "Robot (4).m4a",
    .successor = &MiniGame_Robot5_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_Robot4_H::MiniGame_Robot4_H() : MiniGame_Frame_H(kRobot4) {}
engine::Scene* MiniGame_Robot4_H::scene() { return SceneKit::sceneOf<MiniGame_Robot4_H>(); }
MiniGame_Robot4_H* MiniGame_Robot4_H::create() { return engine::makeAutoreleased<MiniGame_Robot4_H>(); }

// The slot taken is ignored, which works because both foot slots have z 3; different values there
// would make it matter. Snapping piece 6 resets pieces 5 and 6 to z 3, while snapping piece 2
// resets pieces 1 to 4 to 5, 4, 3 and 3.
void MiniGame_Robot4_H::applyPlacedZ(int k, int) {
    const std::vector<PieceEntry>& pieces = table().pieces;
    const bool feet = pieces[k - 1].group == kGroupA;
    for (int j = 1; j <= pieceCount(); ++j)
        if ((pieces[j - 1].group == kGroupA) == feet) setPieceZ(j, pieces[j - 1].z);
}

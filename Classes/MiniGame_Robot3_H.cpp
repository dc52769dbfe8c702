/*
 * Describes a six-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. The table also sets an opening delay, and its successor leads
 * on to MiniGame_Robot4_H.
 */
#include "MiniGame_Robot3_H.h"

#include "MiniGame_Robot4_H.h"
#include "SceneKit.h"

namespace {
// Piece 1 alone has z 5 and the other five share 4, so the table puts piece 1 above them but sets
// no order among the five. The wiggle direction alternates, +1 for odd pieces and -1 for even
// ones.
const PuzzleTable kRobot3{
    .picture = 12,
    .pieces =
        {
            {.scale = kPerAxis, .start = {140, 757}, .wiggle = +1, .target = {388, 527}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {112, 386}, .wiggle = -1, .target = {392, 756}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {667, 352}, .wiggle = +1, .target = {276, 552}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {640, 621}, .wiggle = -1, .target = {290, 309}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {130, 124}, .wiggle = +1, .target = {501, 553}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {601, 76}, .wiggle = -1, .target = {476, 310}, .z = 4, .group = kNoGroup},
        },
    .voice = "Robot (3).m4a",
    .successor = &MiniGame_Robot4_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_Robot3_H::MiniGame_Robot3_H() : MiniGame_Frame_H(kRobot3) {}
engine::Scene* MiniGame_Robot3_H::scene() { return SceneKit::sceneOf<MiniGame_Robot3_H>(); }
MiniGame_Robot3_H* MiniGame_Robot3_H::create() { return engine::makeAutoreleased<MiniGame_Robot3_H>(); }

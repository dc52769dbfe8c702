/*
 * Describes a six-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. Its successor leaves the robots for MiniGame_TeddyBear_H.
 */
#include "MiniGame_Robot5_H.h"

#include "MiniGame_TeddyBear_H.h"
#include "SceneKit.h"

namespace {
// Pieces 4 and 6 end at nearly the same height, y 272 and 273, and share z 3, but they have no
// group. They are therefore not interchangeable, unlike the feet of the fourth robot, whose rows
// carry kGroupA.
const PuzzleTable kRobot5{
    .picture = 14,
    .pieces =
        {
            {.scale = kPerAxis, .start = {674, 846}, .wiggle = +1, .target = {385, 462}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {121, 149}, .wiggle = -1, .target = {384, 701}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {628, 158}, .wiggle = +1, .target = {263, 474}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {144, 708}, .wiggle = +1, .target = {437, 272}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {124, 480}, .wiggle = -1, .target = {503, 473}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {648, 478}, .wiggle = -1, .target = {333, 273}, .z = 3, .group = kNoGroup},
        },
    .voice = "Robot (5).m4a",
    .successor = &MiniGame_TeddyBear_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_Robot5_H::MiniGame_Robot5_H() : MiniGame_Frame_H(kRobot5) {}
engine::Scene* MiniGame_Robot5_H::scene() { return SceneKit::sceneOf<MiniGame_Robot5_H>(); }
MiniGame_Robot5_H* MiniGame_Robot5_H::create() { return engine::makeAutoreleased<MiniGame_Robot5_H>(); }

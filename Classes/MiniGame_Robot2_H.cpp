/*
 * Describes a six-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. Besides pieces, voice and successor, the table gives the board
 * a position of its own.
 */
#include "MiniGame_Robot2_H.h"

#include "MiniGame_Robot3_H.h"
#include "SceneKit.h"

namespace {
// The board's y of 485 plus the 27 units named in the header makes 512, the height the pieces grow
// from; moving the board changes that distance. Pieces 3 to 6 share z 3, below piece 1 at 4 and
// piece 2 at 5.
const PuzzleTable kRobot2{
    .picture = 11,
    .pieces =
        {
            {.scale = kPerAxis, .start = {132, 38}, .wiggle = +1, .target = {379, 412}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {697, 67}, .wiggle = -1, .target = {383, 650}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {685, 648}, .wiggle = +1, .target = {189, 406}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {186, 890}, .wiggle = -1, .target = {580, 403}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {101, 644}, .wiggle = +1, .target = {467, 282}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {574, 901}, .wiggle = -1, .target = {299, 281}, .z = 3, .group = kNoGroup},
        },
    .voice = "Robot (2).m4a",
    .successor = &MiniGame_Robot3_H::scene,
    .board = {384, 485},
};
}  // namespace

MiniGame_Robot2_H::MiniGame_Robot2_H() : MiniGame_Frame_H(kRobot2) {}
engine::Scene* MiniGame_Robot2_H::scene() { return SceneKit::sceneOf<MiniGame_Robot2_H>(); }
MiniGame_Robot2_H* MiniGame_Robot2_H::create() { return engine::makeAutoreleased<MiniGame_Robot2_H>(); }

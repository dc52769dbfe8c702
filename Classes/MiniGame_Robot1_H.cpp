/*
 * Describes a six-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. The pig puzzle's table leads here and this one's successor
 * leads on to MiniGame_Robot2_H.
 */
#include "MiniGame_Robot1_H.h"

#include "MiniGame_Robot2_H.h"
#include "SceneKit.h"

namespace {
// Pieces 2 and 4 share z 2, and pieces 5 and 6 share z 3; piece 3 is the highest at 4.
const PuzzleTable kRobot1{
    .picture = 10,
    .pieces =
        {
            {.scale = kPerAxis, .start = {104, 90}, .wiggle = -1, .target = {382, 503}, .z = 1, .group = kNoGroup},
            {.scale = kPerAxis, .start = {598, 175}, .wiggle = -1, .target = {387, 746}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {660, 828}, .wiggle = -1, .target = {227, 533}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {187, 775}, .wiggle = -1, .target = {316, 270}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {99, 498}, .wiggle = -1, .target = {543, 533}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {658, 490}, .wiggle = -1, .target = {451, 270}, .z = 3, .group = kNoGroup},
        },
    .voice = "Robot (1).m4a",
    .successor = &MiniGame_Robot2_H::scene,
};
}  // namespace

MiniGame_Robot1_H::MiniGame_Robot1_H() : MiniGame_Frame_H(kRobot1) {}
// Has to stay a static function without arguments, because the preceding puzzle's table stores its
// address as successor.
engine::Scene* MiniGame_Robot1_H::scene() { return SceneKit::sceneOf<MiniGame_Robot1_H>(); }
MiniGame_Robot1_H* MiniGame_Robot1_H::create() { return engine::makeAutoreleased<MiniGame_Robot1_H>(); }

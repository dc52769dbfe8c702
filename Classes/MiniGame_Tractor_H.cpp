/*
 * Describes a three-piece puzzle in a constant table, with scales and a settle delay of its own,
 * and passes it to the MiniGame_Frame_H constructor.
 */
#include "MiniGame_Tractor_H.h"

#include "MiniGame_Train_H.h"
#include "SceneKit.h"

namespace {
// Pieces 2 and 3 scale to 1.1 and 0.9 times kMean, so the first factor is about 1.22 times the
// second. They have no group and cannot stand in for each other.
const PuzzleTable kTractor{
    .picture = 4,
    .pieces =
        {
            {.scale = kPerAxis, .start = {469, 123}, .wiggle = +1, .target = {359, 546}, .z = 1, .group = kNoGroup},
            {.scale = 1.1f * kMean, .start = {580, 696}, .wiggle = +1, .target = {224, 403}, .z = 3, .group = kNoGroup},
            {.scale = 0.9f * kMean, .start = {132, 804}, .wiggle = +1, .target = {578, 383}, .z = 3, .group = kNoGroup},
        },
    .voice = "Tractor.mp3",
    .successor = &MiniGame_Train_H::scene,
    .settleDelay = 1.0f,
    .logsBuild = true,
};
}  // namespace

MiniGame_Tractor_H::MiniGame_Tractor_H() : MiniGame_Frame_H(kTractor) {}
engine::Scene* MiniGame_Tractor_H::scene() { return SceneKit::sceneOf<MiniGame_Tractor_H>(); }
MiniGame_Tractor_H* MiniGame_Tractor_H::create() { return engine::makeAutoreleased<MiniGame_Tractor_H>(); }

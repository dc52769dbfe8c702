/*
 * Describes a three-piece puzzle with a looping voice in a constant table and passes it to the
 * MiniGame_Frame_H constructor.
 */
#include "MiniGame_Train_H.h"

#include "MiniGame_GI_Joe1_H.h"
#include "SceneKit.h"

namespace {
// Pieces 2 and 3 share scale, z and group, so trading slots needs no restacking. The voice loops
// and has no end of its own, hence the stop delay set with it.
const PuzzleTable kTrain{
    .picture = 5,
    .pieces =
        {
            {.scale = kPerAxis, .start = {412, 162}, .wiggle = +1, .target = {383, 513}, .z = 1, .group = kNoGroup},
            {.scale = kMean, .start = {603, 742}, .wiggle = +1, .target = {227, 400}, .z = 3, .group = kGroupA},
            {.scale = kMean, .start = {132, 742}, .wiggle = +1, .target = {471, 400}, .z = 3, .group = kGroupA},
        },
    .voice = "Train.mp3",
    .voiceLoops = true,
    .stopSoundDelay = 1.5f,
    .successor = &MiniGame_GI_Joe1_H::scene,
    .logsBuild = true,
};
}  // namespace

MiniGame_Train_H::MiniGame_Train_H() : MiniGame_Frame_H(kTrain) {}
engine::Scene* MiniGame_Train_H::scene() { return SceneKit::sceneOf<MiniGame_Train_H>(); }
MiniGame_Train_H* MiniGame_Train_H::create() { return engine::makeAutoreleased<MiniGame_Train_H>(); }

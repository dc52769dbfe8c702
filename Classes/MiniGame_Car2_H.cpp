/*
 * Describes the second car as a table for the shared frame, which does all the work.
 */
#include "MiniGame_Car2_H.h"

#include "MiniGame_Tractor_H.h"
#include "SceneKit.h"

namespace {
// The horn starts at completion, the celebration follows 0.8 s later and the cut 1.5 s after that,
// so it loops for about 2.3 s unless the next button stops it sooner. Once a snap restacks the
// pieces, piece 1 lies over the wheels, z 4 against 3.
const PuzzleTable kCar2{
    .picture = 3,
    .pieces =
        {
            {.scale = kPerAxis, .start = {170, 800}, .wiggle = +1, .target = {388, 406}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {395, 186}, .wiggle = +1, .target = {384, 520}, .z = 2, .group = kNoGroup},
            {.scale = kMean, .start = {620, 669}, .wiggle = +1, .target = {216, 427}, .z = 3, .group = kGroupA},
            {.scale = kMean, .start = {520, 850}, .wiggle = +1, .target = {561, 424}, .z = 3, .group = kGroupA},
        },
    .voice = "Car Horn.m4a",
    .voiceLoops = true,
    .stopSoundDelay = 1.5f,
    .successor = &MiniGame_Tractor_H::scene,
    .logsBuild = true,
};
}  // namespace

MiniGame_Car2_H::MiniGame_Car2_H() : MiniGame_Frame_H(kCar2) {}
engine::Scene* MiniGame_Car2_H::scene() { return SceneKit::sceneOf<MiniGame_Car2_H>(); }
MiniGame_Car2_H* MiniGame_Car2_H::create() { return engine::makeAutoreleased<MiniGame_Car2_H>(); }

#include "MiniGame_Car2_H.h"

#include "MiniGame_Tractor_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kCar2{
    .picture = 3,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {170, 800}, +1, {388, 406}, 4, kNoGroup},
         {kPerAxis, {395, 186}, +1, {384, 520}, 2, kNoGroup},
         {kMean, {620, 669}, +1, {216, 427}, 3, kGroupA},
         {kMean, {520, 850}, +1, {561, 424}, 3, kGroupA},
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

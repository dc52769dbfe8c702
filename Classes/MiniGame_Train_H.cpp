#include "MiniGame_Train_H.h"

#include "MiniGame_GI_Joe1_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kTrain{
    .picture = 5,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {412, 162}, +1, {383, 513}, 1, kNoGroup},
         {kMean, {603, 742}, +1, {227, 400}, 3, kGroupA},
         {kMean, {132, 742}, +1, {471, 400}, 3, kGroupA},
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

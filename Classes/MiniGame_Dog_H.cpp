#include "MiniGame_Dog_H.h"

#include "MiniGame_Pig_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kDog{
    .picture = 8,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {553, 179}, +1, {434, 567}, 10, kNoGroup},
         {kPerAxis, {204, 180}, +1, {318, 677}, 5, kNoGroup},
         {kPerAxis, {550, 799}, +1, {281, 430}, 3, kNoGroup},
         {kPerAxis, {98, 631}, +1, {414, 483}, 3, kNoGroup},
         {kPerAxis, {136, 414}, +1, {383, 566}, 4, kNoGroup},
         {kPerAxis, {664, 395}, +1, {418, 355}, 4, kNoGroup},
         {kPerAxis, {76, 901}, +1, {555, 414}, 4, kNoGroup},
        },
    .voice = "Dog.m4a",
    .voiceLoops = true,
    .stopSoundDelay = 1.5f,
    .successor = &MiniGame_Pig_H::scene,
    .logsBuild = true,
};
}  // namespace

MiniGame_Dog_H::MiniGame_Dog_H() : MiniGame_Frame_H(kDog) {}
engine::Scene* MiniGame_Dog_H::scene() { return SceneKit::sceneOf<MiniGame_Dog_H>(); }
MiniGame_Dog_H* MiniGame_Dog_H::create() { return engine::makeAutoreleased<MiniGame_Dog_H>(); }

#include "MiniGame_Robot2_H.h"

#include "MiniGame_Robot3_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kRobot2{
    .picture = 11,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {132, 38}, +1, {379, 412}, 4, kNoGroup},
         {kPerAxis, {697, 67}, -1, {383, 650}, 5, kNoGroup},
         {kPerAxis, {685, 648}, +1, {189, 406}, 3, kNoGroup},
         {kPerAxis, {186, 890}, -1, {580, 403}, 3, kNoGroup},
         {kPerAxis, {101, 644}, +1, {467, 282}, 3, kNoGroup},
         {kPerAxis, {574, 901}, -1, {299, 281}, 3, kNoGroup},
        },
    .voice = "Robot (2).m4a",
    .successor = &MiniGame_Robot3_H::scene,
    .board = {384, 485},
};
}  // namespace

MiniGame_Robot2_H::MiniGame_Robot2_H() : MiniGame_Frame_H(kRobot2) {}
engine::Scene* MiniGame_Robot2_H::scene() { return SceneKit::sceneOf<MiniGame_Robot2_H>(); }
MiniGame_Robot2_H* MiniGame_Robot2_H::create() { return engine::makeAutoreleased<MiniGame_Robot2_H>(); }

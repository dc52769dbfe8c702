#include "MiniGame_Robot1_H.h"

#include "MiniGame_Robot2_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kRobot1{
    .picture = 10,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {104, 90}, -1, {382, 503}, 1, kNoGroup},
         {kPerAxis, {598, 175}, -1, {387, 746}, 2, kNoGroup},
         {kPerAxis, {660, 828}, -1, {227, 533}, 4, kNoGroup},
         {kPerAxis, {187, 775}, -1, {316, 270}, 2, kNoGroup},
         {kPerAxis, {99, 498}, -1, {543, 533}, 3, kNoGroup},
         {kPerAxis, {658, 490}, -1, {451, 270}, 3, kNoGroup},
        },
    .voice = "Robot (1).m4a",
    .successor = &MiniGame_Robot2_H::scene,
};
}  // namespace

MiniGame_Robot1_H::MiniGame_Robot1_H() : MiniGame_Frame_H(kRobot1) {}
engine::Scene* MiniGame_Robot1_H::scene() { return SceneKit::sceneOf<MiniGame_Robot1_H>(); }
MiniGame_Robot1_H* MiniGame_Robot1_H::create() { return engine::makeAutoreleased<MiniGame_Robot1_H>(); }

#include "MiniGame_Robot3_H.h"

#include "MiniGame_Robot4_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kRobot3{
    .picture = 12,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {140, 757}, +1, {388, 527}, 5, kNoGroup},
         {kPerAxis, {112, 386}, -1, {392, 756}, 4, kNoGroup},
         {kPerAxis, {667, 352}, +1, {276, 552}, 4, kNoGroup},
         {kPerAxis, {640, 621}, -1, {290, 309}, 4, kNoGroup},
         {kPerAxis, {130, 124}, +1, {501, 553}, 4, kNoGroup},
         {kPerAxis, {601, 76}, -1, {476, 310}, 4, kNoGroup},
        },
    .voice = "Robot (3).m4a",
    .successor = &MiniGame_Robot4_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_Robot3_H::MiniGame_Robot3_H() : MiniGame_Frame_H(kRobot3) {}
engine::Scene* MiniGame_Robot3_H::scene() { return SceneKit::sceneOf<MiniGame_Robot3_H>(); }
MiniGame_Robot3_H* MiniGame_Robot3_H::create() { return engine::makeAutoreleased<MiniGame_Robot3_H>(); }

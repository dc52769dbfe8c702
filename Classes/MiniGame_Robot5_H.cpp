#include "MiniGame_Robot5_H.h"

#include "MiniGame_TeddyBear_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kRobot5{
    .picture = 14,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {674, 846}, +1, {385, 462}, 5, kNoGroup},
         {kPerAxis, {121, 149}, -1, {384, 701}, 4, kNoGroup},
         {kPerAxis, {628, 158}, +1, {263, 474}, 3, kNoGroup},
         {kPerAxis, {144, 708}, +1, {437, 272}, 3, kNoGroup},
         {kPerAxis, {124, 480}, -1, {503, 473}, 3, kNoGroup},
         {kPerAxis, {648, 478}, -1, {333, 273}, 3, kNoGroup},
        },
    .voice = "Robot (5).m4a",
    .successor = &MiniGame_TeddyBear_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_Robot5_H::MiniGame_Robot5_H() : MiniGame_Frame_H(kRobot5) {}
engine::Scene* MiniGame_Robot5_H::scene() { return SceneKit::sceneOf<MiniGame_Robot5_H>(); }
MiniGame_Robot5_H* MiniGame_Robot5_H::create() { return engine::makeAutoreleased<MiniGame_Robot5_H>(); }

#include "MiniGame_TeddyBear_H.h"

#include "MiniGame_TeddyFox_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kTeddyBear{
    .picture = 15,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {591, 190}, +1, {382, 338}, 3, kNoGroup},
         {kPerAxis, {157, 72}, -1, {382, 571}, 5, kNoGroup},
         {kPerAxis, {642, 440}, +1, {223, 684}, 4, kNoGroup},
         {kPerAxis, {128, 461}, -1, {312, 384}, 2, kNoGroup},
         {kPerAxis, {124, 662}, +1, {305, 283}, 6, kNoGroup},
         {kPerAxis, {643, 647}, -1, {529, 686}, 4, kNoGroup},
         {kPerAxis, {560, 817}, +1, {456, 384}, 2, kNoGroup},
         {kPerAxis, {180, 817}, -1, {456, 282}, 6, kNoGroup},
        },
    .voice = "Teddy.m4a",
    .successor = &MiniGame_TeddyFox_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_TeddyBear_H::MiniGame_TeddyBear_H() : MiniGame_Frame_H(kTeddyBear) {}
engine::Scene* MiniGame_TeddyBear_H::scene() { return SceneKit::sceneOf<MiniGame_TeddyBear_H>(); }
MiniGame_TeddyBear_H* MiniGame_TeddyBear_H::create() { return engine::makeAutoreleased<MiniGame_TeddyBear_H>(); }

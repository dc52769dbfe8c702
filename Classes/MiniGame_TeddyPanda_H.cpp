#include "MiniGame_TeddyPanda_H.h"

#include "MiniGame_Bus_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kTeddyPanda{
    .picture = 17,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {660, 97}, +1, {415, 459}, 2, kNoGroup},
         {kPerAxis, {107, 869}, +1, {401, 684}, 4, kNoGroup},
         {kPerAxis, {145, 135}, +1, {299, 759}, 3, kNoGroup},
         {kPerAxis, {465, 100}, +1, {428, 507}, 3, kNoGroup},
         {kPerAxis, {683, 820}, +1, {284, 356}, 1, kNoGroup},
         {kPerAxis, {118, 547}, +1, {503, 760}, 3, kNoGroup},
         {kPerAxis, {571, 578}, +1, {375, 506}, 3, kNoGroup},
         {kPerAxis, {39, 362}, +1, {499, 351}, 1, kNoGroup},
        },
    .voice = "Panda.m4a",
    .successor = &MiniGame_Bus_H::scene,
};
}  // namespace

MiniGame_TeddyPanda_H::MiniGame_TeddyPanda_H() : MiniGame_Frame_H(kTeddyPanda) {}
engine::Scene* MiniGame_TeddyPanda_H::scene() { return SceneKit::sceneOf<MiniGame_TeddyPanda_H>(); }
MiniGame_TeddyPanda_H* MiniGame_TeddyPanda_H::create() { return engine::makeAutoreleased<MiniGame_TeddyPanda_H>(); }

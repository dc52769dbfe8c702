#include "MiniGame_TeddyFox_H.h"

#include "MiniGame_TeddyPanda_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kTeddyFox{
    .picture = 16,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {632, 99}, +1, {424, 368}, 3, kNoGroup},
         {kPerAxis, {48, 861}, -1, {428, 582}, 5, kNoGroup},
         {kPerAxis, {395, 890}, +1, {317, 737}, 4, kNoGroup},
         {kPerAxis, {118, 485}, -1, {295, 384}, 2, kNoGroup},
         {kPerAxis, {112, 309}, +1, {365, 234}, 2, kNoGroup},
         {kPerAxis, {709, 610}, -1, {552, 730}, 4, kNoGroup},
         {kPerAxis, {328, 105}, +1, {573, 428}, 2, kNoGroup},
         {kPerAxis, {622, 326}, -1, {481, 234}, 2, kNoGroup},
         {kPerAxis, {171, 207}, +1, {240, 336}, 1, kNoGroup},
        },
    .voice = "Fox.m4a",
    .successor = &MiniGame_TeddyPanda_H::scene,
};
}  // namespace

MiniGame_TeddyFox_H::MiniGame_TeddyFox_H() : MiniGame_Frame_H(kTeddyFox) {}
engine::Scene* MiniGame_TeddyFox_H::scene() { return SceneKit::sceneOf<MiniGame_TeddyFox_H>(); }
MiniGame_TeddyFox_H* MiniGame_TeddyFox_H::create() { return engine::makeAutoreleased<MiniGame_TeddyFox_H>(); }

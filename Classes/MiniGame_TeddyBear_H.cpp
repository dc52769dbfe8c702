/*
 * Describes an eight-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. The last robot's table leads here and the successor leads on to
 * MiniGame_TeddyFox_H.
 */
#include "MiniGame_TeddyBear_H.h"

#include "MiniGame_TeddyFox_H.h"
#include "SceneKit.h"

namespace {
// Three pairs share a z: 4 and 7 at 2, 3 and 6 at 4, 5 and 8 at 6. Pieces 1 and 2 stand alone at 3
// and 5. The members of a pair still have their own targets, such as x 312 and 456 for pieces 4
// and 7.
const PuzzleTable kTeddyBear{
    .picture = 15,
    .pieces =
        {
            {.scale = kPerAxis, .start = {591, 190}, .wiggle = +1, .target = {382, 338}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {157, 72}, .wiggle = -1, .target = {382, 571}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {642, 440}, .wiggle = +1, .target = {223, 684}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {128, 461}, .wiggle = -1, .target = {312, 384}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {124, 662}, .wiggle = +1, .target = {305, 283}, .z = 6, .group = kNoGroup},
            {.scale = kPerAxis, .start = {643, 647}, .wiggle = -1, .target = {529, 686}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {560, 817}, .wiggle = +1, .target = {456, 384}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {180, 817}, .wiggle = -1, .target = {456, 282}, .z = 6, .group = kNoGroup},
        },
    .voice = "Teddy.m4a",
    .successor = &MiniGame_TeddyFox_H::scene,
    .openingDelay = 0.2f,
};
}  // namespace

MiniGame_TeddyBear_H::MiniGame_TeddyBear_H() : MiniGame_Frame_H(kTeddyBear) {}
engine::Scene* MiniGame_TeddyBear_H::scene() { return SceneKit::sceneOf<MiniGame_TeddyBear_H>(); }
MiniGame_TeddyBear_H* MiniGame_TeddyBear_H::create() { return engine::makeAutoreleased<MiniGame_TeddyBear_H>(); }

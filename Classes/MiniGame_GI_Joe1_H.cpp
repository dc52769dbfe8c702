/*
 * Describes a six-piece puzzle in one constant table and hands it to the MiniGame_Frame_H
 * constructor; no behaviour is overridden here. The successor entry leads on to
 * MiniGame_GI_Joe2_H, and the train puzzle's table leads here through scene().
 */
#include "MiniGame_GI_Joe1_H.h"

#include "MiniGame_GI_Joe2_H.h"
#include "SceneKit.h"

namespace {
// The order of the rows gives the piece numbers, counted from 1. Pieces 2 and 4 share z 2, pieces
// 5 and 6 share z 3, and piece 3 has the highest, 4.
const PuzzleTable kGI_Joe1{
    .picture = 6,
    .pieces =
        {
            {.scale = kPerAxis, .start = {141, 435}, .wiggle = +1, .target = {382, 727}, .z = 1, .group = kNoGroup},
            {.scale = kPerAxis, .start = {164, 767}, .wiggle = +1, .target = {259, 475}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {176, 151}, .wiggle = +1, .target = {383, 340}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {605, 151}, .wiggle = +1, .target = {510, 443}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {632, 807}, .wiggle = +1, .target = {384, 532}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {664, 402}, .wiggle = +1, .target = {380, 225}, .z = 3, .group = kNoGroup},
        },
    .voice = "Police_character.m4a",
    .successor = &MiniGame_GI_Joe2_H::scene,
};
}  // namespace

MiniGame_GI_Joe1_H::MiniGame_GI_Joe1_H() : MiniGame_Frame_H(kGI_Joe1) {}
engine::Scene* MiniGame_GI_Joe1_H::scene() { return SceneKit::sceneOf<MiniGame_GI_Joe1_H>(); }
MiniGame_GI_Joe1_H* MiniGame_GI_Joe1_H::create() { return engine::makeAutoreleased<MiniGame_GI_Joe1_H>(); }

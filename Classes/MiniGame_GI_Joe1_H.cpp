#include "MiniGame_GI_Joe1_H.h"

#include "MiniGame_GI_Joe2_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kGI_Joe1{
    .picture = 6,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {141, 435}, +1, {382, 727}, 1, kNoGroup},
         {kPerAxis, {164, 767}, +1, {259, 475}, 2, kNoGroup},
         {kPerAxis, {176, 151}, +1, {383, 340}, 4, kNoGroup},
         {kPerAxis, {605, 151}, +1, {510, 443}, 2, kNoGroup},
         {kPerAxis, {632, 807}, +1, {384, 532}, 3, kNoGroup},
         {kPerAxis, {664, 402}, +1, {380, 225}, 3, kNoGroup},
        },
    .voice = "Police_character.m4a",
    .successor = &MiniGame_GI_Joe2_H::scene,
};
}  // namespace

MiniGame_GI_Joe1_H::MiniGame_GI_Joe1_H() : MiniGame_Frame_H(kGI_Joe1) {}
engine::Scene* MiniGame_GI_Joe1_H::scene() { return SceneKit::sceneOf<MiniGame_GI_Joe1_H>(); }
MiniGame_GI_Joe1_H* MiniGame_GI_Joe1_H::create() { return engine::makeAutoreleased<MiniGame_GI_Joe1_H>(); }

/*
 * Describes an eight-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. The includes of the next puzzle sit in the .cpp files, so a
 * ring of successors needs no headers that include each other.
 */
#include "MiniGame_TeddyPanda_H.h"

#include "MiniGame_Bus_H.h"
#include "SceneKit.h"

namespace {
// Pieces 4 and 7 have targets only 53 units apart in x, 428 and 375, and share z 3. Without a
// group each still belongs to its own slot, so their rows must not be swapped.
const PuzzleTable kTeddyPanda{
    .picture = 17,
    .pieces =
        {
            {.scale = kPerAxis, .start = {660, 97}, .wiggle = +1, .target = {415, 459}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {107, 869}, .wiggle = +1, .target = {401, 684}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {145, 135}, .wiggle = +1, .target = {299, 759}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {465, 100}, .wiggle = +1, .target = {428, 507}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {683, 820}, .wiggle = +1, .target = {284, 356}, .z = 1, .group = kNoGroup},
            {.scale = kPerAxis, .start = {118, 547}, .wiggle = +1, .target = {503, 760}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {571, 578}, .wiggle = +1, .target = {375, 506}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {39, 362}, .wiggle = +1, .target = {499, 351}, .z = 1, .group = kNoGroup},
        },
    .voice = "Panda.m4a",
    .successor = &MiniGame_Bus_H::scene,
};
}  // namespace

MiniGame_TeddyPanda_H::MiniGame_TeddyPanda_H() : MiniGame_Frame_H(kTeddyPanda) {}
engine::Scene* MiniGame_TeddyPanda_H::scene() { return SceneKit::sceneOf<MiniGame_TeddyPanda_H>(); }
MiniGame_TeddyPanda_H* MiniGame_TeddyPanda_H::create() { return engine::makeAutoreleased<MiniGame_TeddyPanda_H>(); }

/*
 * Describes a nine-piece puzzle in a constant table and passes it to the MiniGame_Frame_H
 * constructor, overriding nothing. The teddy bear's table leads here and the successor leads on to
 * MiniGame_TeddyPanda_H.
 */
#include "MiniGame_TeddyFox_H.h"

#include "MiniGame_TeddyPanda_H.h"
#include "SceneKit.h"

namespace {
// Piece 9 lies lowest at z 1, pieces 4, 5, 7 and 8 share 2, piece 1 has 3, pieces 3 and 6 share 4,
// and piece 2 is highest at 5. The row order fixes the piece numbers, so a new row belongs at the
// end unless the others may be renumbered.
const PuzzleTable kTeddyFox{
    .picture = 16,
    .pieces =
        {
            {.scale = kPerAxis, .start = {632, 99}, .wiggle = +1, .target = {424, 368}, .z = 3, .group = kNoGroup},
            {.scale = kPerAxis, .start = {48, 861}, .wiggle = -1, .target = {428, 582}, .z = 5, .group = kNoGroup},
            {.scale = kPerAxis, .start = {395, 890}, .wiggle = +1, .target = {317, 737}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {118, 485}, .wiggle = -1, .target = {295, 384}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {112, 309}, .wiggle = +1, .target = {365, 234}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {709, 610}, .wiggle = -1, .target = {552, 730}, .z = 4, .group = kNoGroup},
            {.scale = kPerAxis, .start = {328, 105}, .wiggle = +1, .target = {573, 428}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {622, 326}, .wiggle = -1, .target = {481, 234}, .z = 2, .group = kNoGroup},
            {.scale = kPerAxis, .start = {171, 207}, .wiggle = +1, .target = {240, 336}, .z = 1, .group = kNoGroup},
        },
    .voice = "Fox.m4a",
    .successor = &MiniGame_TeddyPanda_H::scene,
};
}  // namespace

MiniGame_TeddyFox_H::MiniGame_TeddyFox_H() : MiniGame_Frame_H(kTeddyFox) {}
engine::Scene* MiniGame_TeddyFox_H::scene() { return SceneKit::sceneOf<MiniGame_TeddyFox_H>(); }
MiniGame_TeddyFox_H* MiniGame_TeddyFox_H::create() { return engine::makeAutoreleased<MiniGame_TeddyFox_H>(); }

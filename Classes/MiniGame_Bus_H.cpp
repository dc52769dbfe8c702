/*
 * Describes the bus puzzle as a table for the shared frame and overrides none of its hooks.
 */
#include "MiniGame_Bus_H.h"

#include "MiniGame_Car1_H.h"
#include "SceneKit.h"

namespace {
// Piece 2 dragged to (520, 395), the slot listed for piece 3, snaps there because both are in
// kGroupA; piece 3 must then use (238, 395).
const PuzzleTable kBus{
    .picture = 1,
    .pieces =
        {
            {.scale = kPerAxis, .start = {384, 180}, .wiggle = +1, .target = {385, 525}, .z = 1, .group = kNoGroup},
            {.scale = kMean, .start = {604, 630}, .wiggle = +1, .target = {238, 395}, .z = 3, .group = kGroupA},
            {.scale = kMean, .start = {130, 630}, .wiggle = +1, .target = {520, 395}, .z = 3, .group = kGroupA},
        },
    .voice = "Bus .m4a",
    .successor = &MiniGame_Car1_H::scene,
};
}  // namespace

MiniGame_Bus_H::MiniGame_Bus_H() : MiniGame_Frame_H(kBus) {}
engine::Scene* MiniGame_Bus_H::scene() { return SceneKit::sceneOf<MiniGame_Bus_H>(); }
MiniGame_Bus_H* MiniGame_Bus_H::create() { return engine::makeAutoreleased<MiniGame_Bus_H>(); }

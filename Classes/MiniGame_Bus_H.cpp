#include "MiniGame_Bus_H.h"

#include "MiniGame_Car1_H.h"
#include "SceneKit.h"

namespace {
const PuzzleTable kBus{
    .picture = 1,
    .pieces =
        {
         // opening   start     wiggle  target    z  slot group
         {kPerAxis, {384, 180}, +1, {385, 525}, 1, kNoGroup},
         {kMean, {604, 630}, +1, {238, 395}, 3, kGroupA},
         {kMean, {130, 630}, +1, {520, 395}, 3, kGroupA},
        },
    .voice = "Bus .m4a",
    .successor = &MiniGame_Car1_H::scene,
};
}  // namespace

MiniGame_Bus_H::MiniGame_Bus_H() : MiniGame_Frame_H(kBus) {}
engine::Scene* MiniGame_Bus_H::scene() { return SceneKit::sceneOf<MiniGame_Bus_H>(); }
MiniGame_Bus_H* MiniGame_Bus_H::create() { return engine::makeAutoreleased<MiniGame_Bus_H>(); }

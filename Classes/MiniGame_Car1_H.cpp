#include "MiniGame_Car1_H.h"

#include "MiniGame_Car2_H.h"
#include "SceneKit.h"

namespace {
const int kBody = 1;
const engine::Vec2 kBodyRest{384, 512};  // the board centre, 1 left of and 4 below the body's marker
const int kWheelsLevelZ = 2;             // where the snap of piece 1 or 2 leaves the wheels

const PuzzleTable kCar1{
    .picture = 2,
    .pieces =
        {
            // A wheel's z is the one it takes at its snap.
            {.scale = kPerAxis, .start = {384, 190}, .wiggle = +1, .target = {385, 516}, .z = 1, .group = kNoGroup},
            {.scale = kPerAxis, .start = {120, 850}, .wiggle = +1, .target = {139, 580}, .z = 2, .group = kNoGroup},
            {.scale = kMean, .start = {590, 850}, .wiggle = +1, .target = {203, 460}, .z = 3, .group = kGroupA},
            {.scale = kMean, .start = {590, 660}, .wiggle = +1, .target = {545, 460}, .z = 3, .group = kGroupA},
        },
    .voice = "Ferrari.m4a",
    .successor = &MiniGame_Car2_H::scene,
};
}  // namespace

MiniGame_Car1_H::MiniGame_Car1_H() : MiniGame_Frame_H(kCar1) {}
engine::Scene* MiniGame_Car1_H::scene() { return SceneKit::sceneOf<MiniGame_Car1_H>(); }
MiniGame_Car1_H* MiniGame_Car1_H::create() { return engine::makeAutoreleased<MiniGame_Car1_H>(); }

engine::Vec2 MiniGame_Car1_H::restPoint(int k, engine::Vec2 slot) const {
    return k == kBody ? inWindow(kBodyRest) : slot;
}

void MiniGame_Car1_H::applyPlacedZ(int k, int) {
    const std::vector<PieceEntry>& pieces = table().pieces;
    const bool wheelSnapped = pieces[k - 1].group == kGroupA;
    for (int j = 1; j <= pieceCount(); ++j) {
        const bool wheel = pieces[j - 1].group == kGroupA;
        setPieceZ(j, wheel && !wheelSnapped ? kWheelsLevelZ : pieces[j - 1].z);
    }
}

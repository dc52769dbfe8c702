/*
 * Keeps a grid of stopped particle systems, indexed by corner and colour, and restarts chosen ones
 * on request. build() fills the grid once, and fire() then only looks systems up by the shots it
 * is given.
 */
#include "Confetti.h"

#include "SceneKit.h"
#include "engine/particle.h"

namespace {
// Rows follow Corner and columns Colour, so the enum order must match: {Left, Blue} is [2][1],
// "left_blue.plist", placed at kCorners[2].
const char* const kFiles[3][3] = {
    {"right_purple.plist", "right_blue.plist", "right_white.plist"},
    {"middle_purple.plist", "middle_blue.plist", "middle_white.plist"},
    {"left_purple.plist", "left_blue.plist", "left_white.plist"},
};
const engine::Vec2 kCorners[3] = {{770, -2}, {400, 1015}, {-15, -2}};
}  // namespace

bool Confetti::build(engine::Node* parent, int z) {
    bool ok = true;
    for (int corner = 0; corner < 3; ++corner)
        for (int colour = 0; colour < 3; ++colour) {
            systems_[corner][colour] = SceneKit::stoppedBurst(parent, kFiles[corner][colour], kCorners[corner], z);
            // A failure does not stop the loop; the empty slot stays null and fire() skips it.
            ok = ok && systems_[corner][colour];
        }
    return ok;
}

void Confetti::fire(const std::vector<Shot>& shots) const {
    for (const Shot& s : shots)
        if (engine::ParticleSystem* p = systems_[s.corner][s.colour]) p->resetSystem();
}

const std::vector<Confetti::Shot>& Confetti::sidesAsMade() {
    // Made on the first call and kept, so the returned reference stays valid.
    static const std::vector<Shot> shots{{Right, Purple}, {Right, Blue}, {Right, White},
                                         {Left, Purple},  {Left, Blue},  {Left, White}};
    return shots;
}

const std::vector<Confetti::Shot>& Confetti::sidesInTurn() {
    static const std::vector<Shot> shots{{Right, Purple}, {Right, White}, {Right, Blue},
                                         {Left, Blue},    {Left, Purple}, {Left, White}};
    return shots;
}

const std::vector<Confetti::Shot>& Confetti::topShots() {
    static const std::vector<Shot> shots{{Middle, Blue}, {Middle, Purple}, {Middle, White}};
    return shots;
}

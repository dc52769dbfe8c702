#pragma once
// The nine confetti systems a finished repair or puzzle fires: white, purple and blue from the
// bottom right, the top middle and the bottom left corner. They are made stopped, stretched, at
// their corners, in one order (right, middle, left; purple, blue, white within each); a scene
// fires the sides first and the top 0.8 s later, each in the order of its own table.
//
// How a new scene uses it: hold a Confetti, build(this, 200) in init, then fire(shots) with its
// own table of shots, e.g. fire(Confetti::topShots()).
#include <array>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class Confetti {
public:
    enum Corner { Right, Middle, Left };
    enum Colour { Purple, Blue, White };
    struct Shot {
        Corner corner = Right;
        Colour colour = Purple;
    };

    // Makes the nine systems into `parent` at z. False when one could not be made.
    bool build(engine::Node* parent, int z);
    // Restarts the emission of each shot's system, in order.
    void fire(const std::vector<Shot>& shots) const;

    // The side systems in the order they are made: right purple, blue, white, then left.
    static const std::vector<Shot>& sidesAsMade();
    // The top systems blue, purple, white.
    static const std::vector<Shot>& topShots();
    // The sides as the car and robot scenes fire them: right purple, white, blue, then left blue,
    // purple, white.
    static const std::vector<Shot>& sidesInTurn();

    engine::ParticleSystem* system(Corner corner, Colour colour) const { return systems_[corner][colour]; }

private:
    std::array<std::array<engine::ParticleSystem*, 3>, 3> systems_{};
};

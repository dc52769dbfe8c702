#pragma once
// The broken robot a customer carries to the counter: the robot of Car_Selection built, on the
// frame after the counter made it, in the look of its fault (TOY_RANDOM_DIGIT): 1 the dark robot
// with its battery compartment under the shut door, 2 the whole lit robot (its broken leg shows in
// the repair scene), 3 the lit robot without its left ear, 4 the whole lit robot with dent pictures
// ready for the dents chosen before the build (none is: the dent scene draws its own).
#include <array>

#include "Robot_Body.h"
#include "engine/layer.h"

class Robot_Battery_View_Character : public engine::Layer {
public:
    static Robot_Battery_View_Character* create();
    ~Robot_Battery_View_Character() override = default;
    bool init() override;

    // Builds the look TOY_RANDOM_DIGIT selects; any other value builds nothing.
    void RandomLoad();
    void Camera_load1();  // battery
    void Camera_load3();  // leg
    void Camera_load4();  // ear
    void Camera_load6();  // dents

    const RobotSprites& sprites() const { return robot; }
    int gears() const { return gearCount; }
    QIRImage* dent(int n) const { return n >= 1 && n <= Robot_Body::kDents ? dents[static_cast<size_t>(n)] : nullptr; }
    QIRImage* dentHand(int n) const { return n >= 1 && n <= Robot_Body::kDents ? hands[static_cast<size_t>(n)] : nullptr; }

private:
    // The robot of Car_Selection in `look`, once: a figure shows one look.
    bool buildRobot(RobotLook look);

    RobotSprites robot;
    int gearCount = 0;
    // Dents by number from 1, and whether each was chosen to show.
    std::array<QIRImage*, Robot_Body::kDents + 1> dents{};
    std::array<QIRImage*, Robot_Body::kDents + 1> hands{};
    std::array<bool, Robot_Body::kDents + 1> dentChosen{};
    bool built = false;
};

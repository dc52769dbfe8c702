#pragma once
// The repaired robot on the counter: the whole lit robot of the visit's model (Car_Selection),
// complete when create() returns. The counter adds it hidden, shows it in place of the broken
// robot after the tap and moves it away with the customer.
#include "Robot_Body.h"
#include "engine/layer.h"

class Robot_Battery_View_Layer : public engine::Layer {
public:
    static Robot_Battery_View_Layer* create();
    ~Robot_Battery_View_Layer() override = default;
    bool init() override;

    // Builds the robot into the layer itself; only init calls it.
    void RandomLoad();

    const RobotSprites& sprites() const { return robot; }

private:
    RobotSprites robot;
};

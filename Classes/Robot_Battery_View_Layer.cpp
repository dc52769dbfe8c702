/*
 * Makes the repaired robot a layer of its own, built during init from the lit look and the current
 * Car_Selection.
 */
#include "Robot_Battery_View_Layer.h"

#include "GameGlobals.h"

Robot_Battery_View_Layer* Robot_Battery_View_Layer::create() { return engine::makeAutoreleased<Robot_Battery_View_Layer>(); }

bool Robot_Battery_View_Layer::init() {
    if (!engine::Layer::init()) return false;
    RandomLoad();
    return true;
}

void Robot_Battery_View_Layer::RandomLoad() { Robot_Body::build(Car_Selection, RobotLook::Lit, this, robot); }

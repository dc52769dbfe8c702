/*
 * Shows the customer's broken robot in the look its fault calls for. RandomLoad maps
 * TOY_RANDOM_DIGIT to one of the Camera_load methods, and these build through buildRobot, which
 * uses the global Car_Selection as the model. The shared flag built lets only the first load take
 * effect.
 */
#include "Robot_Battery_View_Character.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "demoClass.h"
#include "engine/log.h"

namespace {
const char* const kFaultLog = "TOY_RANDOM_DIGIT=%d";
const char* const kModelLog = "Car_Selection=%d";
}  // namespace

Robot_Battery_View_Character* Robot_Battery_View_Character::create() {
    return engine::makeAutoreleased<Robot_Battery_View_Character>();
}

bool Robot_Battery_View_Character::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    return true;
}

void Robot_Battery_View_Character::RandomLoad() {
    engine::log(kFaultLog, int(TOY_RANDOM_DIGIT));
    switch (TOY_RANDOM_DIGIT) {
        case 1: Camera_load1(); break;
        case 2: Camera_load3(); break;
        case 3: Camera_load4(); break;
        case 4: Camera_load6(); break;
        default: break;
    }
}

bool Robot_Battery_View_Character::buildRobot(RobotLook look) {
    if (built) return false;
    // Set before the build, so a failed build is not tried again and later loads do nothing.
    built = true;
    return Robot_Body::build(Car_Selection, look, this, robot);
}

void Robot_Battery_View_Character::Camera_load1() {
    if (built) return;
    // Only this look stores the count; after the other loads gears() stays 0.
    gearCount = Robot_Body::gearCount(Car_Selection);
    buildRobot(RobotLook::Battery);
}

void Robot_Battery_View_Character::Camera_load3() {
    if (built) return;
    engine::log(kModelLog, int(Car_Selection));
    buildRobot(RobotLook::Lit);
}

void Robot_Battery_View_Character::Camera_load4() {
    if (built) return;
    engine::log(kModelLog, int(Car_Selection));
    // The missing ear is the left one in every model: it stays off the board.
    if (buildRobot(RobotLook::Lit) && robot[RobotPart::Left_Ear])
        robot[RobotPart::Left_Ear]->setPosition(SceneKit::window(FigureTable::kParked, FigureTable::kParked));
}

void Robot_Battery_View_Character::Camera_load6() {
    if (built) return;
    engine::log(kModelLog, int(Car_Selection));
    // Without a robot no dents are made, and dent() and dentHand() keep answering null.
    if (!buildRobot(RobotLook::Lit)) return;
    // Dents count from 1 to kDents; the arrays have one extra element, and index 0 stays null.
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        dents[static_cast<size_t>(n)] = Robot_Body::makeDent(this, Car_Selection, n);
        hands[static_cast<size_t>(n)] = Robot_Body::makeDentHand(this);
    }
    for (int n = 1; n <= Robot_Body::kDents; ++n)
        if (dentChosen[static_cast<size_t>(n)])
            Robot_Body::showDent(Car_Selection, n, dents[static_cast<size_t>(n)], hands[static_cast<size_t>(n)]);
}

#include "Robot_Ear_View_H.h"

#include "GameGlobals.h"
#include "QIRImage.h"

namespace {

// The screwdriver lies on the panel beside the ear's button and rests by the fitted ear.
const ScrewZoomTable kEarScrews{{492, 70}, {550, 110}, {127, 74}, {{1, 2}}, nullptr, /*drivingZOnGrab=*/200};

constexpr float kHandRight = 80;
constexpr float kHintAngle = -90;

}  // namespace

Robot_Ear_View_H::Robot_Ear_View_H() : SceneOf(RobotScene::Ear, kEarScrews, {RobotPart::Left_Ear}) {}

bool Robot_Ear_View_H::buildScene() {
    Create_Playarea();
    Ear_Create();
    buildCloseUp(&dropTarget);
    return true;
}

void Robot_Ear_View_H::Create_Playarea() {
    if (!buildRobot()) return;
    dropTarget = targetMarker(kEar);
}

void Robot_Ear_View_H::Ear_Create() {
    repairStep = 0;
    takeSocket(kEar);
    buildPart(kEar);
    if (!addPointingHand()) return;
    // The hand waits 80 right of the socket, then runs there from above the ear's backing.
    pointingHand->setPosition(socket(kEar) + engine::Vec2(kHandRight * xFactor(), 0));
    hint(buttonBase(kEar), kHintAngle, targetMarker(kEar), kHandRight);
}

#include "Robot_Leg_View_H.h"

#include "GameGlobals.h"
#include "QIRImage.h"

using engine::Vec2;

namespace {

// The screwdriver lies on the panel's right; the foot's pass puts it down a little higher.
const ScrewZoomTable kLegScrews{{630, 72}, {689, 114}, {127, 74}, {{1, 2}, {5, 6, ScrewZoomTable::Point{127, 85}}}, nullptr,
                                /*drivingZOnGrab=*/200};

// Where the screwdriver drives the leg and then the foot, by model.
struct ScrewPoints {
    DesignPoint leg, foot;
};
const ScrewPoints kScrewPoints[] = {
    {{317, 353}, {317, 226}}, {{302, 309}, {271, 230}}, {{286, 426}, {292, 356}},
    {{296, 326}, {297, 160}}, {{293, 366}, {293, 230}},
};
const ScrewPoints* screwPointsOf(int model) { return model >= 1 && model <= 5 ? &kScrewPoints[model - 1] : nullptr; }

const char* const kHidden = "hidden.png";
constexpr int kMarkerZ = 100;
constexpr float kHandRight = 150;
constexpr float kLegHintAngle = -90;
constexpr float kLegHintSide = 80;
constexpr float kFootHintAngle = 90;
constexpr float kFootHintSide = -80;

}  // namespace

Robot_Leg_View_H::Robot_Leg_View_H() : SceneOf(RobotScene::Leg, kLegScrews, {RobotPart::Left_Leg, RobotPart::Left_Foot}) {}

bool Robot_Leg_View_H::buildScene() {
    Create_Playarea();
    Leg_Create();
    Foot_Create();
    buildCloseUp(&screwTargetMarker);
    return true;
}

void Robot_Leg_View_H::Create_Playarea() {
    if (!buildRobot()) return;
    screwTargetMarker = marker(containerLayer(), kHidden, {kParked, kParked});
    if (screwTargetMarker) screwTargetMarker->setLocalZOrder(kMarkerZ);
    takeSocket(kLeg);
    takeSocket(kFoot);
    if (const ScrewPoints* points = screwPointsOf(Car_Selection); points && screwTargetMarker)
        screwTargetMarker->setPosition(window(points->leg));
}

void Robot_Leg_View_H::Leg_Create() {
    repairStep = 0;
    buildPart(kLeg);
    if (!addPointingHand() || !screwTargetMarker) return;
    // The hand waits 150 right of the leg's screw point, then runs from above the leg's backing.
    pointingHand->setPosition(screwTargetMarker->getPosition() + Vec2(kHandRight * xFactor(), 0));
    hint(buttonBase(kLeg), kLegHintAngle, screwTargetMarker, kLegHintSide);
}

void Robot_Leg_View_H::Foot_Create() { buildPart(kFoot); }

void Robot_Leg_View_H::closeUpClosed() {
    if (!screwTargetMarker) return;
    if (repairStep == 2) {
        repairStep = 3;
        if (const ScrewPoints* points = screwPointsOf(Car_Selection)) screwTargetMarker->setPosition(window(points->foot));
    } else if (repairStep == 6) {
        repairStep = 7;
        screwTargetMarker->setPosition(parked());
    }
}

void Robot_Leg_View_H::ScrewDriver_MenuHide() {
    if (repairStep == 7) {
        finishRepair();
        return;
    }
    if (repairStep != 3) return;
    // The foot's pass: the same close-up, its holes empty again, the hand from the foot button.
    zoom.newPass();
    repairStep = 4;
    if (!pointingHand || !screwTargetMarker) return;
    pointingHand->stopAllActions();
    pointingHand->setPosition(screwTargetMarker->getPosition() + Vec2(kFootHintSide * xFactor(), 0));
    hint(buttonBase(kFoot), kFootHintAngle, screwTargetMarker, kFootHintSide);
}

#include "Robot_Leg_View_H.h"

#include "GameGlobals.h"
#include "QIRImage.h"

using engine::Vec2;

namespace {

const RobotFrameLook& legLook() {
    static const RobotFrameLook look{
        /*wallY=*/512, /*containerZ=*/1, /*zoomLayer=*/true, /*stepBurstLayer=*/-1, /*stepBurstZ=*/500,
        {{"Somthing is missing.m4a", 1.0f}},
    };
    return look;
}

// The screwdriver lies on the panel's right; the foot's pass puts it down a little higher.
const ScrewZoomTable& legScrews() {
    static const ScrewZoomTable table = [] {
        ScrewZoomTable t;
        t.padHome = {630, 72};
        t.screwdriverHome = {689, 114};
        t.putDown = {127, 74};
        t.passes = {{1, 2}, {5, 6, ScrewZoomTable::Point{127, 85}}};
        t.drivingZOnGrab = 200;
        return t;
    }();
    return table;
}

RobotPartLook leg() {
    RobotPartLook l;
    l.part = RobotPart::Left_Leg;
    l.button = "Robot_%d_Leg_Button.png";
    l.buttonAt = {132, 87};
    l.buttonScaling = FigureScale::Stretched;
    l.buttonRotation = 60;
    l.baseAt = {144, 70};
    l.baseAway = {132, -87};
    l.heldAt = {132, 100};
    l.missedTo = {132, 100};
    l.heldZ = 200;
    l.draggedZ = 200;
    l.lowersNextButton = true;
    l.snapSound = "Leg.m4a";
    l.snappedZ = -1;
    l.snapVoice = "You can use screw drive.m4a";
    l.step = 0;
    l.snappedStep = 1;
    l.hintAngle = -90;
    l.hintSide = 80;
    return l;
}

RobotPartLook foot() {
    RobotPartLook f;
    f.part = RobotPart::Left_Foot;
    f.button = "Robot_%d_Foot_Button.png";
    f.buttonAt = {389, 90};
    f.buttonScaling = FigureScale::Stretched;
    f.buttonZ = 10;
    f.baseAt = {384, 70};
    f.baseAway = {389, -90};
    f.heldAt = {389, 100};
    f.missedTo = {389, 100};
    f.heldZ = 200;
    f.draggedZ = 100;
    f.snapSound = "Leg.m4a";
    f.snappedZ = -2;
    f.keepsDraggedZ = 2;
    f.step = 4;
    f.snappedStep = 5;
    f.hintAngle = 90;
    f.hintSide = -80;
    return f;
}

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

Robot_Leg_View_H::Robot_Leg_View_H() : SceneOf(legLook(), legScrews(), {leg(), foot()}) {}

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

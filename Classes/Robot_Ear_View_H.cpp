#include "Robot_Ear_View_H.h"

#include "GameGlobals.h"
#include "QIRImage.h"

namespace {

const RobotFrameLook& earLook() {
    static const RobotFrameLook look{
        /*wallY=*/512, /*containerZ=*/1, /*zoomLayer=*/true, /*stepBurstLayer=*/-1, /*stepBurstZ=*/500,
        {{"I Guess its broken.m4a", 1.0f}},
    };
    return look;
}

const ScrewZoomTable& earScrews() {
    static const ScrewZoomTable table = [] {
        ScrewZoomTable t;
        t.padHome = {492, 70};
        t.screwdriverHome = {550, 110};
        t.putDown = {127, 74};
        t.passes = {{1, 2}};
        t.drivingZOnGrab = 200;
        return t;
    }();
    return table;
}

RobotPartLook ear() {
    RobotPartLook e;
    e.part = RobotPart::Left_Ear;
    e.button = "Robot_%d_Ear_Button.png";
    e.buttonAt = {261, 77};
    e.buttonScaling = FigureScale::Mean;
    e.turnedModel = 5;
    e.turnedRotation = -45;
    e.baseAt = {252, 70};
    e.baseAway = {252, -70};
    e.heldAt = {261, 77};
    e.missedTo = {247, 100};
    e.heldZ = 200;
    e.draggedZ = 100;
    e.snapSound = "Ear.m4a";
    e.snappedZ = -1;
    e.keepsDraggedZ = 2;
    e.snapVoice = "You can use screw drive.m4a";
    e.step = 0;
    e.snappedStep = 1;
    e.hintAngle = -90;
    e.hintSide = 80;
    return e;
}

constexpr float kHandRight = 80;
constexpr float kHintAngle = -90;

}  // namespace

Robot_Ear_View_H::Robot_Ear_View_H() : SceneOf(earLook(), earScrews(), {ear()}) {}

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

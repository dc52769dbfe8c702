/*
 * Runs the battery repair as a sequence kept in repairStep: 0 door shut, 1 door open with the
 * battery free, 2 battery in hand, 3 battery going in, 4 robot lit, 5 door may be shut, 6 done.
 * Touches advance it up to the insertion, then the end of the insert action calls
 * Battery_Animation and a timer opens step 5; the last tap goes to closeDoor, which starts the
 * confetti finish. Hidden markers serve as touch and drop targets and are parked when they must
 * not react. Create_Playarea has to run before Battery_Create, whose hint is placed from the door
 * and its marker.
 */
#include "Robot_Battery_View_H.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {

// Per model: the door's tap target, where the battery goes in, the target's place beside the
// open door once the robot is lit, and where the spark fires (z 0: it keeps its 200).
struct BatteryPlaces {
    DesignPoint door, slot, doorWhenLit, spark;
    int sparkZ = 0;
};
// One row per model, starting with model 1, in design units. A row without a fifth value has
// sparkZ 0, so only models 3 and 4 change the burst's z, to 20.
const BatteryPlaces kPlaces[Robot_Body::kModels] = {
    {{291, 590}, {341, 553}, {636, 588}, {324, 552}},
    {{244, 455}, {319, 410}, {703, 439}, {301, 409}},
    {{279, 624}, {346, 616}, {631, 608}, {337, 617}, 20},
    {{254, 475}, {322, 431}, {580, 475}, {310, 431}, 20},
    {{243, 525}, {303, 485}, {582, 516}, {289, 489}},
};
// Model 3 gives &kPlaces[2]; a number outside 1 to kModels gives null, which callers must test
// for.
const BatteryPlaces* placesOf(int model) { return model >= 1 && model <= Robot_Body::kModels ? &kPlaces[model - 1] : nullptr; }

// Model 2's door hint swings from beside the door target, away from it; the others' from 350
// left of the open door, towards it.
constexpr int kHintFromTargetModel = 2;
constexpr float kHintLeftOfTarget = 90;
constexpr float kHintLeftOfOpenDoor = 350;
constexpr float kHintSwing = 10;

const char* const kDoorTarget = "Door_Open_Hidden.png";
const char* const kHidden = "hidden.png";
const char* const kPad = "blank_button.png";
const char* const kBattery = "R_%d_Bettry.png";
const char* const kSpark = "Sprak_Particle.plist";
const char* const kShutter = "Shutter close.m4a";
const char* const kBatteryIn = "Battery.m4a";
const char* const kSparkSound = "Spark.m4a";
const char* const kSparkKey = "Battery_Spark";
const char* const kCloseHintKey = "Battery_CloseDoor_Indication";

const DesignPoint kSparkAt{289, 489};
constexpr int kSparkZ = 200;
const DesignPoint kPadAt{384, 70};
const DesignPoint kPadAway{384, -70};
const DesignPoint kBatteryAt{383, 81};
constexpr float kBatteryScale = 0.8f;
constexpr int kBatteryZ = 20;

constexpr float kGlideBack = 0.5f;
constexpr float kSwing = 0.5f;
constexpr float kHintWait = 0.5f;
constexpr float kHintSlide = 1.0f;
constexpr float kAbovePad = 80;
constexpr float kLeftOfSlot = 100;
constexpr float kHintTurn = 90;
const Vec2 kInsertAnchor(0.1f, 0.5f);
constexpr float kInsertMove = 0.1f;
constexpr float kInsertNarrow = 0.2f;
constexpr float kInsertNarrowWidth = 0.2f;
constexpr float kInsertSettle = 0.3f;
constexpr int kTurningOneWay = 5;  // gears 1 to 5 turn clockwise, the rest anticlockwise
constexpr float kGearTurn = 90;
constexpr float kGearQuarter = 0.5f;
constexpr float kBlinkFrame = 0.2f;
constexpr float kSparkEvery = 2.0f;
constexpr float kCloseHintAfter = 2.0f;
constexpr float kCloseHintRest = 60;
constexpr float kCloseHintNear = 50;

// p is already a window point while dx and dy are design units, so only the offsets are scaled:
// with xFactor 0.5, a dx of -90 moves it 45 left.
Vec2 plus(const Vec2& p, float dx, float dy) { return p + Vec2(dx * xFactor(), dy * yFactor()); }

}  // namespace

Robot_Battery_View_H::Robot_Battery_View_H() : SceneOf(RobotScene::Battery) {}

void Robot_Battery_View_H::sceneValues() { gearCount = Robot_Body::gearCount(Car_Selection); }

bool Robot_Battery_View_H::buildScene() {
    // The place is provisional; insertBattery moves the burst to the model's own spark point.
    sparkBurst = stoppedBurst(this, kSpark, kSparkAt, kSparkZ);
    Create_Playarea();
    Battery_Create();
    return true;
}

void Robot_Battery_View_H::Create_Playarea() {
    if (!Robot_Body::build(Car_Selection, RobotLook::BatteryOpening, containerLayer(), robot)) {
        // buildScene returns true regardless, so this call is what reports the missing robot.
        failBuild();
        return;
    }
    doorMarker = marker(containerLayer(), kDoorTarget, {kParked, kParked});
    // Stays parked until openDoor, so there is nothing to drop the battery on while the door is
    // shut.
    batterySlotMarker = marker(containerLayer(), kHidden, {kParked, kParked});
    const BatteryPlaces* places = placesOf(Car_Selection);
    if (!doorMarker || !places) return;
    doorMarker->setPosition(window(places->door));
    // The point the battery slides to, kept apart from batterySlotMarker, which openDoor puts on
    // the battery box to detect the drop.
    batterySlotPoint = window(places->slot);
}

void Robot_Battery_View_H::Battery_Create() {
    repairStep = 0;
    batteryPad = stretched(this, kPad, kPadAt);
    batterySprite = stretched(containerLayer(), engine::format(kBattery, int(Car_Selection)), kBatteryAt, kBatteryScale);
    if (batterySprite) batterySprite->setLocalZOrder(kBatteryZ);
    // Follows the finger during a drag. Its box is the one tested against the slot, so the size of
    // the battery picture does not affect the drop.
    batteryDragProxy = marker(containerLayer(), kHidden, {kParked, kParked});
    if (!addPointingHand() || !robot.openDoor || !doorMarker) return;
    pointingHand->applyFlipX(true);
    Vec2 a = plus(robot.openDoor->getPosition(), -kHintLeftOfOpenDoor, 0);
    pointingHand->setPosition(a);
    float swing = kHintSwing;
    if (Car_Selection == kHintFromTargetModel) {
        // For model 2 the door target is at x 244, so the hand starts at 154 and swings out to 144
        // in design units.
        a = plus(doorMarker->getPosition(), -kHintLeftOfTarget, 0);
        pointingHand->setPosition(a);
        swing = -kHintSwing;
    }
    const Vec2 out = plus(a, swing, 0);
    pointingHand->runAction(QIRRepeatForever::applyRepeatForever(
        QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(kSwing, out.x, out.y), QIRMoveTo::applyMove(kSwing, a.x, a.y))));
}

// ---------------------------------------------------------------- touches

void Robot_Battery_View_H::ccTouchesBegan() {
    const Vec2& p = containerPoint();
    // Each box counts only at its own step: the door target opens at 0 and closes at 5, the
    // battery is taken at 1, and a new touch at any other step does nothing.
    if (doorMarker && doorMarker->getBoundingBox().containsPoint(p) && repairStep == 0) openDoor();
    if (batterySprite && batterySprite->getBoundingBox().containsPoint(p) && repairStep == 1) Battery_Action();
    if (doorMarker && doorMarker->getBoundingBox().containsPoint(p) && repairStep == 5) closeDoor();
}

void Robot_Battery_View_H::openDoor() {
    repairStep = 1;
    QIRSound::playEffect(kShutter);
    // Model 3 hides this part while its door is open; closeDoor shows it again, so the two must
    // stay paired.
    if (Car_Selection == 3 && robot[RobotPart::Lag_Up_Part]) robot[RobotPart::Lag_Up_Part]->applyHidden(true);
    if (robot.openDoor) robot.openDoor->applyHidden(false);
    if (robot[RobotPart::Cloes_Dor]) robot[RobotPart::Cloes_Dor]->applyHidden(true);
    // Parked until Battery_Animation moves it beside the open door. No null test is needed, as
    // ccTouchesBegan has checked the marker.
    doorMarker->setPosition(parked());
    if (batterySlotMarker && robot.batteryBox) batterySlotMarker->setPosition(robot.batteryBox->getPosition());
    indiaction_Hide();
    if (!pointingHand || !batteryPad || !batterySlotMarker) return;
    // Wait, then from above the pad, turned, upright down to the left of the slot.
    const Vec2 top = plus(batteryPad->getPosition(), 0, kAbovePad);
    const Vec2 to = plus(batterySlotMarker->getPosition(), -kLeftOfSlot, 0);
    // A round takes 1.5 s: the 0.5 s wait, an instant turn to 90 degrees with the jump to the top,
    // then 1 s of sliding and turning upright. The jump is what lets each repeat start from the
    // pad again.
    pointingHand->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applySequence(
        QIRDelayTime::applyDelayTime(kHintWait),
        QIRSpawn::applyWithTwoActions(engine::RotateTo::create(0, kHintTurn), engine::Place::create(top)),
        QIRSpawn::applyWithTwoActions(engine::RotateTo::create(kHintSlide, 0), QIRMoveTo::applyMove(kHintSlide, to.x, to.y)),
        nullptr)));
}

void Robot_Battery_View_H::Battery_Action() {
    // A battery taken again while it glides back stays with the finger.
    batterySprite->stopAllActions();
    // Step 2 is what makes ccTouchesMoved and ccTouchesEnded act on the battery.
    repairStep = 2;
    QIRSound::playEffect(GameAssets::kClick);
}

void Robot_Battery_View_H::closeDoor() {
    // The timer goes before the burst stops, because its next tick would restart the burst and
    // play the spark sound again.
    unschedule(kSparkKey);
    if (sparkBurst) sparkBurst->stopSystem();
    // No touch handler accepts step 6, so the door cannot be tapped again during the finish.
    repairStep = 6;
    QIRSound::playEffect(kShutter);
    if (Car_Selection == 3 && robot[RobotPart::Lag_Up_Part]) robot[RobotPart::Lag_Up_Part]->applyHidden(false);
    if (robot.openDoor) robot.openDoor->applyHidden(true);
    if (robot[RobotPart::Cloes_Dor]) robot[RobotPart::Cloes_Dor]->applyHidden(false);
    indiaction_Hide();
    doorMarker->setPosition(parked());
    Start_Particle();
}

void Robot_Battery_View_H::ccTouchesMoved() {
    if (repairStep != 2 || !batterySprite || !batteryDragProxy) return;
    batterySprite->setPosition(containerPoint());
    batteryDragProxy->setPosition(containerPoint());
    if (batterySlotMarker && batteryDragProxy->getBoundingBox().intersectsRect(batterySlotMarker->getBoundingBox()))
        insertBattery();
}

void Robot_Battery_View_H::insertBattery() {
    QIRSound::playEffect(kBatteryIn);
    batterySlotMarker->setPosition(parked());
    indiaction_Hide();
    // Leaving step 2 makes the rest of this same touch harmless: further moves no longer drag the
    // battery, and the lift does not send it home.
    repairStep = 3;
    if (const BatteryPlaces* places = placesOf(Car_Selection); places && sparkBurst) {
        sparkBurst->setPosition(window(places->spark));
        // Zero means no change, so models 1, 2 and 5 keep the burst at z 200.
        if (places->sparkZ) sparkBurst->setLocalZOrder(places->sparkZ);
    }
    // About its left end the battery narrows into the slot while it grows to full height, then
    // bounces to its full width.
    batterySprite->applyAnchorPoint(kInsertAnchor.x, kInsertAnchor.y);
    // Runs before the insert action starts, so that no earlier move competes with it.
    batterySprite->stopAllActions();
    // The 0.1 s move and the 0.2 s narrowing start together, so this stage lasts 0.2 s; with the
    // 0.3 s bounce, Battery_Animation follows after 0.5 s.
    batterySprite->runAction(QIRSequence::applySequence(
        QIRSpawn::applyWithTwoActions(
            QIRMoveTo::applyMove(kInsertMove, batterySlotPoint.x, batterySlotPoint.y),
            QIRScaleTo::applyScale(kInsertNarrow, kInsertNarrowWidth * xFactor(), yFactor())),
        QIREaseBounceInOut::applyEaseBounceInOut(QIRScaleTo::applyScale(kInsertSettle, xFactor(), yFactor())),
        QIRCallFunc::create(this, &Robot_Battery_View_H::Battery_Animation), nullptr));
    if (batteryPad) batteryPad->setPosition(window(kPadAway));
}

void Robot_Battery_View_H::ccTouchesEnded() {
    if (repairStep != 2 || !batterySprite) return;
    batterySprite->stopAllActions();
    const Vec2 home = window(kBatteryAt);
    batterySprite->runAction(QIRMoveTo::applyMove(kGlideBack, home.x, home.y));
    // Back to step 1 at once, not after the glide, so the battery can be caught on its way home;
    // Battery_Action then stops the glide.
    repairStep = 1;
}

// ---------------------------------------------------------------- the light-up

void Robot_Battery_View_H::Battery_Animation() {
    for (size_t g = 0; g < robot.gears.size(); ++g) {
        if (!robot.gears[g]) continue;
        // Indices 0 to 4 get 90 and those from 5 on get -90.
        const float turn = static_cast<int>(g) < kTurningOneWay ? kGearTurn : -kGearTurn;
        robot.gears[g]->runAction(QIRRepeatForever::applyRepeatForever(QIRRotateTo::applyRotate(kGearQuarter, turn)));
    }
    for (RobotPart part : Robot_Body::blinkingParts(Car_Selection)) {
        QIRImage* s = robot[part];
        if (!s) continue;
        const std::string plain = Robot_Body::plainPicture(part, Car_Selection);
        const std::string lit = Robot_Body::litPicture(part, Car_Selection);
        // The lit picture is set at once; the animation then alternates plain and lit, 0.2 s each.
        s->imageChange(lit);
        s->runAction(QIRRepeatForever::applyRepeatForever(QIRFrameAnimation::applyFrame(kBlinkFrame, {plain, lit})));
    }
    // The target has to be in place before the close hint runs, since the hand is positioned from
    // it.
    if (const BatteryPlaces* places = placesOf(Car_Selection); places && doorMarker)
        doorMarker->setPosition(window(places->doorWhenLit));
    // The door target is already beside the door, but taps on it are ignored until the hint timer
    // sets step 5.
    repairStep = 4;
    // Fires the first spark now; the repeating timer adds the next ones every 2 s until closeDoor
    // removes it.
    Battery_Spark();
    schedule([this](float) { Battery_Spark(); }, kSparkEvery, kSparkKey);
    scheduleOnce([this](float) { Battery_CloseDoor_Indication(); }, kCloseHintAfter, kCloseHintKey);
}

void Robot_Battery_View_H::Battery_Spark() {
    if (sparkBurst) sparkBurst->resetSystem();
    QIRSound::playEffect(kSparkSound);
}

void Robot_Battery_View_H::Battery_CloseDoor_Indication() {
    // Set before the null test, so the door can still be shut when there is no pointing hand.
    repairStep = 5;
    if (!pointingHand || !doorMarker) return;
    pointingHand->applyFlipX(false);
    pointingHand->stopAllActions();
    // For model 1 the lit door target is at x 636, so the hand swings between 696 and 686 in
    // design units. It already stands at rest, so the first 0.5 s of the loop is a pause.
    const Vec2 rest = plus(doorMarker->getPosition(), kCloseHintRest, 0);
    const Vec2 near = plus(doorMarker->getPosition(), kCloseHintNear, 0);
    pointingHand->setPosition(rest);
    pointingHand->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
        QIRMoveTo::applyMove(kSwing, rest.x, rest.y), QIRMoveTo::applyMove(kSwing, near.x, near.y))));
}

/*
 * Drives a flat-tyre repair from the draw of damage to the finish. recordDamage reduces the draw
 * to one of three flags, Create_Playarea dresses the intact car accordingly, and Pump_Create then
 * sets up the targets and hints, which read those flags and the tyre positions. A drag moves a
 * visible pump together with a hidden marker; when the marker meets the target of a flat tyre,
 * snap starts a timed pumping that ends in Puncher_Done and tyreWhole. Each side has a done and a
 * pumping flag, and together these gate the snapping, the next hint, the tilt and the finish.
 */
#include "CarPhase5_H.h"

#include <array>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"
#include "engine/log.h"

using engine::Vec2;

namespace {

const CarFrameLook& flatLook() {
    static const CarFrameLook look{
        .tyreLayer = true,
        .tyreLayerZ = 0,
        .particleZ = 200,
        .intro = {{"Fill air into the tyres.m4a", 1.0f}},
    };
    return look;
}
// Calls flatLook() rather than reading a global, so the look exists before the frame is derived
// from it, whatever the order of static initialisation.
const RepairLook& flatFrame() {
    static const RepairLook look = Car_Frame::lookOf(flatLook());
    return look;
}

// Indexed by the Puncture value, so the order must match that enum.
const char* const kPunctureLogs[] = {"right tyre puncher", "left tyre puncher", "both tyre puncher"};
const char* const kPad = "blank_button.png";
const char* const kPumpButton = "pump_button.png";
const char* const kPumpTarget = "Pump_Hidden.png";
const char* const kHandPicture = "Indicator_SD.png";
const char* const kAirFill = "Air fill.m4a";
const char* const kTyreWhole = "Its quite intresting.m4a";

// The pump's animation: pictures 1 to 5 and back, twice, 0.2 s each.
const char* const kPumpFrames[] = {"Pump_Animation1.png", "Pump_Animation2.png", "Pump_Animation3.png",
                                   "Pump_Animation4.png", "Pump_Animation5.png"};
constexpr int kPumpFrameOrder[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1};
constexpr float kPumpFrame = 0.2f;
// Equals the 17 entries of kPumpFrameOrder times 0.2 s = 3.4 s. A change to the order or the frame
// time needs a change here, or the tyre turns whole before or after the animation ends.
constexpr float kPumping = 3.4f;

const CarPoint kPadAt{384, 70};
const CarPoint kButtonAt{390, 107};
const CarPoint kTakenAt{391, 161};
const CarPoint kLetGoTo{394, 215};
// Far enough out that a marker on the board meets no target left here. The marker starts here too,
// so touchMoved must move it to the finger before it tests for overlap.
constexpr float kTargetsAway = 100000;
constexpr int kButtonZ = 11;
constexpr int kPumpZ = 12;
constexpr int kTargetZ = 20;
const Vec2 kPumpAnchor(0.2f, 0.5f);
constexpr float kHandRotation = 90;
constexpr float kHintBelow = 80;
constexpr float kHintSlide = 1.0f;
constexpr float kGlide = 0.5f;
constexpr float kTurn = 0.3f;
constexpr float kRightFlatTilt = 2;
constexpr float kLeftFlatTilt = -4;
constexpr float kFinishDelay = 1.0f;
// The same length as kGlide, so the button returns as the released pump reaches the end of its
// glide.
constexpr float kHideAfterRelease = 0.5f;
constexpr float kHideAfterPumping = 0.6f;
constexpr int kGlideTag = 0xca5;  // the pump's way home after a release, which a re-grab stops

// The numbers are the values of Car_Panchar_Random that recordDamage accepts.
enum Puncture { kRightFlat = 0, kLeftFlat = 1, kBothFlat = 2 };

// Where the pump snaps on each flat tyre, by model (car layer coordinates).
struct PumpTargets {
    // The first half of a name says which tyres are flat, the last word whose target it is. Model
    // 1's right tyre has its target at y 223 when it alone is flat and at y 243 when both are.
    CarPoint rightFlatRight{}, leftFlatLeft{}, bothFlatRight{}, bothFlatLeft{};
};
// Null for model 4 and for numbers outside 1 to 5; Pump_Create then leaves both targets far away.
// Otherwise the pointer leads into the static table and stays valid.
const PumpTargets* pumpTargets(int model) {
    static const std::array<std::optional<PumpTargets>, Car_Body::kModels> table{
        PumpTargets{.rightFlatRight = {424, 223},
                    .leftFlatLeft = {72, 241},
                    .bothFlatRight = {424, 243},
                    .bothFlatLeft = {74, 242}},
        PumpTargets{.rightFlatRight = {475, 238},
                    .leftFlatLeft = {54, 259},
                    .bothFlatRight = {476, 257},
                    .bothFlatLeft = {55, 262}},
        PumpTargets{.rightFlatRight = {485, 246},
                    .leftFlatLeft = {53, 249},
                    .bothFlatRight = {484, 251},
                    .bothFlatLeft = {54, 257}},
        std::nullopt,
        PumpTargets{.rightFlatRight = {510, 233},
                    .leftFlatLeft = {80, 247},
                    .bothFlatRight = {473, 231},
                    .bothFlatLeft = {83, 246}}};
    return Car_Body::ofModel(table, model);
}

// Both ways of putting the pump back, after a release and after pumping, use this key, so one
// unschedule in Pump_Action covers either.
const char* const kPumpHideKey = "Pump_Hide";
const char* const kPuncherDoneKey = "Puncher_Done";
const char* const kPunctureHandled = "Car_Panchar_Random=%d is not a puncture; both tyres are flat";

}  // namespace

CarPhase5_H::CarPhase5_H() : SceneOf(flatFrame(), flatLook()) {}

// Leaves exactly one of the three flags set, and must run before the scene is built because both
// build steps branch on them. A draw of 7, for instance, is logged and handled as 2, both flat;
// the global itself is not changed.
void CarPhase5_H::recordDamage() {
    int value = Car_Panchar_Random;
    if (value < kRightFlat || value > kBothFlat) {
        engine::log(kPunctureHandled, value);
        value = kBothFlat;
    }
    engine::log("%s", kPunctureLogs[value]);
    rightFlat = value == kRightFlat;
    leftFlat = value == kLeftFlat;
    bothFlat = value == kBothFlat;
}

bool CarPhase5_H::buildScene() {
    Create_Playarea();
    Pump_Create();
    return true;
}

// Starts from the intact car and applies only the damage. A tyre that is not flat is marked done
// at once, so the pump will not snap to it and finishPasses waits for the other side alone.
void CarPhase5_H::Create_Playarea() {
    const int model = Car_Selection;
    if (!Car_Body::build(model, {carLayer(), tyreLayer()}, car)) {
        failBuild();
        return;
    }
    // Taken before any shift below, because tyreWhole sends the right tyre back to this point once
    // no tyre is flat.
    rightTyreHome = car.rightTyre->getPosition();
    const std::string punctured = Car_Body::pictureOf(Car_Body::kPuncturedTyrePicture, model);
    const Car_Body::FlatPlaces* places = Car_Body::flatPlaces(model);
    if (!places) engine::log("Car model %d has no flat-tyre places; its tyres stay where they are", model);
    if (rightFlat) {
        leftTyreDone = 1;
        carLayer()->setRotation(kRightFlatTilt);
        car.rightTyre->imageChange(punctured);
        if (places) car.rightTyre->setPosition(window(places->rightFlat.x, places->rightFlat.y));
    } else if (leftFlat) {
        rightTyreDone = 1;
        car.leftTyre->imageChange(punctured);
        // The right tyre moves although the left one is flat: FlatPlaces holds positions for the
        // right tyre only. On model 1 it goes from (549, 231) to (552, 252).
        if (places) car.rightTyre->setPosition(window(places->leftFlat.x, places->leftFlat.y));
        carLayer()->setRotation(kLeftFlatTilt);
    } else {
        // With both tyres flat the car stays level, nothing is shifted and both done flags stay 0.
        car.rightTyre->imageChange(punctured);
        car.leftTyre->imageChange(punctured);
    }
}

void CarPhase5_H::Pump_Create() {
    pumpPad = stretched(this, kPad, kPadAt.x, kPadAt.y, true);
    pumpButton_ = stretched(this, kPumpButton, kButtonAt.x, kButtonAt.y, true);
    pump_ = stretched(this, kPumpFrames[0], kParked, kParked);
    // Targets and marker are children of the car layer, so their boxes share one coordinate space
    // and can be compared directly.
    rightPumpTarget = meanScaled(carLayer(), kPumpTarget, kTargetsAway, kTargetsAway);
    leftPumpTarget = meanScaled(carLayer(), kPumpTarget, kTargetsAway, kTargetsAway);
    pumpMarker = meanScaled(carLayer(), kPumpTarget, kTargetsAway, kTargetsAway);
    if (!pumpPad || !pumpButton_ || !pump_ || !rightPumpTarget || !leftPumpTarget || !pumpMarker) return;
    pumpButton_->setLocalZOrder(kButtonZ);
    pump_->setLocalZOrder(kPumpZ);
    // Positions given to the pump refer to a point one fifth in from its left edge, at half its
    // height.
    pump_->applyAnchorPoint(kPumpAnchor.x, kPumpAnchor.y);
    for (QIRImage* t : {rightPumpTarget, leftPumpTarget}) {
        t->setLocalZOrder(kTargetZ);
        t->applyHidden(true);
    }
    pumpMarker->applyHidden(true);

    // Only a flat tyre gets its target moved onto the car.
    if (const PumpTargets* places = pumpTargets(Car_Selection)) {
        if (rightFlat) rightPumpTarget->setPosition(window(places->rightFlatRight.x, places->rightFlatRight.y));
        if (leftFlat) leftPumpTarget->setPosition(window(places->leftFlatLeft.x, places->leftFlatLeft.y));
        if (bothFlat) {
            rightPumpTarget->setPosition(window(places->bothFlatRight.x, places->bothFlatRight.y));
            leftPumpTarget->setPosition(window(places->bothFlatLeft.x, places->bothFlatLeft.y));
        }
    }

    rightTyreHand = stretched(this, kHandPicture, kParked, kParked);
    leftTyreHand = stretched(this, kHandPicture, kParked, kParked);
    if (!rightTyreHand || !leftTyreHand) return;
    for (QIRImage* hand : {rightTyreHand, leftTyreHand}) {
        hand->applyRotation(kHandRotation);
        hand->setLocalZOrder(kPumpZ);
    }
    rightTyreHand->applyFlipY(true);
    if (rightFlat || bothFlat) hintTowards(rightTyreHand, car.rightTyre, true);
    if (leftFlat || bothFlat) hintTowards(leftTyreHand, car.leftTyre, true);
}

// Over and over: a jump to 80 below the pump pad, a slide to 80 below the tyre as it stands now.
void CarPhase5_H::hintTowards(QIRImage* hand, const QIRImage* tyre, bool placeFirst) {
    if (!hand || !tyre || !pumpPad) return;
    const Vec2 from(pumpPad->fetchPositionX(), pumpPad->fetchPositionY() - kHintBelow * yFactor());
    const Vec2 to(tyre->fetchPositionX(), tyre->fetchPositionY() - kHintBelow * yFactor());
    // Shows the hand at its start at once instead of waiting for the first step of the action.
    if (placeFirst) hand->setPosition(from);
    // The zero-time move resets the hand at the start of each round; without it the second round
    // would slide from the tyre to the tyre and the hand would stand still.
    hand->applyAction(QIRRepeatForever::applyRepeatForever(
        QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(0, from.x, from.y), QIRMoveTo::applyMove(kHintSlide, to.x, to.y))));
}

// ---------------------------------------------------------------- touches

void CarPhase5_H::touchBegan() {
    carPoint = touchIn(carLayer());
    if (pumpButton_ && pumpButton_->getBoundingBox().containsPoint(scenePoint())) Pump_Action();
}

void CarPhase5_H::Pump_Action() {
    // A pump taken again before the last release has sent it home stays in hand.
    unschedule(kPumpHideKey);
    // The glide ends by hiding the pump and throwing it far away, so left running it would take
    // the pump out of the child's hand.
    if (pump_) pump_->stopActionByTag(kGlideTag);
    pumpHeld = 1;
    QIRSound::playEffect(GameAssets::kClick);
    pumpButton_->applyHidden(true);
    pump_->applyHidden(false);
    pump_->setPosition(window(kTakenAt.x, kTakenAt.y));
}

void CarPhase5_H::touchMoved() {
    carPoint = touchIn(carLayer());
    if (pumpHeld != 1 || !pump_ || !pumpMarker) return;
    pump_->applyHidden(false);
    // The visible pump belongs to the scene and takes the scene point; the hidden marker belongs
    // to the car layer and takes the same touch in that layer's coordinates.
    pump_->setPosition(scenePoint());
    pumpMarker->setPosition(carPoint);
    const engine::Rect marker = pumpMarker->getBoundingBox();
    // The done test lets a tyre be snapped to once only, since snap sets the flag while the finger
    // may still be moving over the target. If both targets overlap the marker, the right one wins.
    if (marker.intersectsRect(rightPumpTarget->getBoundingBox()) && rightTyreDone == 0) snap(true);
    else if (marker.intersectsRect(leftPumpTarget->getBoundingBox()) && leftTyreDone == 0) snap(false);
}

// Marks the tyre done, which blocks a second snap, and pumping, which holds back the finish until
// the timer fires. Both hands are parked; tyreWhole restarts the one for a tyre that is still
// flat.
void CarPhase5_H::snap(bool right) {
    for (QIRImage* hand : {rightTyreHand, leftTyreHand}) {
        hand->stopAllActions();
        hand->setPosition(parked());
    }
    pump_->setPosition((right ? rightPumpTarget : leftPumpTarget)->getPosition());
    (right ? rightTyreDone : leftTyreDone) = 1;
    std::vector<std::string> frames;
    // The order counts pictures from 1 and the array from 0, so picture 5 is kPumpFrames[4].
    for (int n : kPumpFrameOrder) frames.push_back(kPumpFrames[n - 1]);
    pump_->applyAction(QIRFrameAnimation::applyFrame(kPumpFrame, frames));
    (right ? rightPumpingFlag : leftPumpingFlag) = 1;
    QIRSound::playEffect(kAirFill, true);
    // The timer does not depend on the pump's actions: letting go stops the animation in
    // touchEnded, yet the tyre still becomes whole when the 3.4 s are over.
    scheduleOnce([this](float) { Puncher_Done(); }, kPumping, kPuncherDoneKey);
}

// Glides for 0.5 s, hides the pump, then moves it off the board in no time. The tag lets
// Pump_Action stop this sequence alone, and the nullptr closes the argument list.
void CarPhase5_H::glidePump(float x, float y) {
    const Vec2 to = window(x, y, true), away = window(kTargetsAway, kTargetsAway);
    auto* glide = QIRSequence::applySequence(QIRMoveTo::applyMove(kGlide, to.x, to.y), QIRHide::create(),
                                             QIRMoveTo::applyMove(0, away.x, away.y), nullptr);
    glide->setTag(kGlideTag);
    pump_->applyAction(glide);
}

void CarPhase5_H::touchEnded() {
    carPoint = touchIn(carLayer());
    if (pumpHeld != 1 || !pump_) return;
    pump_->stopAllActions();
    glidePump(kLetGoTo.x, kLetGoTo.y);
    // pumpHeld stays 1 until this fires, and Pump_Action cancels it when the pump is grabbed again
    // in time.
    scheduleOnce([this](float) { Pump_Hide(); }, kHideAfterRelease, kPumpHideKey);
}

// Ends the hold and brings the button back; hiding the pump itself is the work of glidePump.
void CarPhase5_H::Pump_Hide() {
    pumpHeld = 0;
    if (pumpButton_) pumpButton_->applyHidden(false);
}

void CarPhase5_H::Puncher_Done() {
    // Must come before tyreWhole, or it would also cut off the sound played there.
    QIRSound::stopAllEffects();
    // Cleared before the glide home, so a finger still moving no longer drags the pump along.
    pumpHeld = 0;
    if (rightPumpingFlag == 1 && rightTyreDone == 1) tyreWhole(true);
    if (leftPumpingFlag == 1 && leftTyreDone == 1) tyreWhole(false);
    if (pump_) {
        pump_->stopAllActions();
        glidePump(kButtonAt.x, kButtonAt.y);
    }
    scheduleOnce([this](float) { Pump_Hide(); }, kHideAfterPumping, kPumpHideKey);
}

// The tyre is whole again; the car then leans towards a tyre that is still flat, or stands level.
void CarPhase5_H::tyreWhole(bool right) {
    QIRSound::playEffect(kTyreWhole);
    (right ? rightPumpingFlag : leftPumpingFlag) = 0;
    QIRImage* tyre = right ? car.rightTyre : car.leftTyre;
    tyre->imageChange(Car_Body::pictureOf(Car_Body::kTyrePicture, Car_Selection));
    carLayer()->runAction(engine::RotateTo::create(kTurn, 0));
    fireStepParticle(tyre->getPosition());
    scheduleFinish(kFinishDelay);
    // With a single flat tyre the other side was marked done at build time, so this is false and
    // the car ends level.
    const bool otherFlat = (right ? leftTyreDone : rightTyreDone) == 0;
    const Car_Body::FlatPlaces* places = Car_Body::flatPlaces(Car_Selection);
    Vec2 rightTyreTo = rightTyreHome;
    if (otherFlat) {
        hintTowards(right ? leftTyreHand : rightTyreHand, right ? car.leftTyre : car.rightTyre, false);
        carLayer()->runAction(engine::RotateTo::create(kTurn, right ? kLeftFlatTilt : kRightFlatTilt));
        if (places) {
            // If both were flat and the right is now whole, the left remains: the car tilts to -4
            // and the right tyre takes its leftFlat place.
            const CarPoint& p = right ? places->leftFlat : places->rightFlat;
            rightTyreTo = window(p.x, p.y);
        }
    } else {
        carLayer()->runAction(engine::RotateTo::create(kTurn, 0));
    }
    // The left tyre keeps its place throughout; only the right one follows a change of tilt.
    car.rightTyre->applyAction(QIRMoveTo::applyMove(kTurn, rightTyreTo.x, rightTyreTo.y));
}

// Both tyres whole: pumped and no longer being pumped.
bool CarPhase5_H::finishPasses() {
    // The done flags alone are not enough, because snap sets them when pumping starts, 3.4 s
    // before the tyre is whole.
    return rightTyreDone == 1 && leftTyreDone == 1 && rightPumpingFlag == 0 && leftPumpingFlag == 0;
}

/*
 * Runs a repair in two stages: drag the missing left tyre onto the car, then work the screwdriver.
 * step holds the stage. Create_Playarea notes where the tyre belongs before Tyre_Create parks it
 * and puts a hidden marker in its place; touchBegan picks the tyre up, touchMoved fits it when the
 * markers meet, and touchEnded sends it back after a miss. zoom receives each touch too and shares
 * step, hand and wheelMarker_ by address; its callback ScrewDriver_MenuHide schedules the finish.
 */
#include "CarPhase4_H.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"

using engine::Vec2;

namespace {

const CarFrameLook& missingTyreLook() {
    static const CarFrameLook look{
        .tyreLayer = true,
        .tyreLayerZ = 2,
        .zoomLayer = true,
        .particleZ = 500,
        .intro = {{"Somthing is missing.m4a", 1.0f}, {"Can you please fix it for me.m4a", 3.5f}},
    };
    return look;
}
const RepairLook& missingTyreFrame() {
    static const RepairLook look = Car_Frame::lookOf(missingTyreLook());
    return look;
}

const ScrewZoomTable& screwTable() {
    static const ScrewZoomTable table{
        .padHome = {492, 70},
        .screwdriverHome = {550, 110},
        .putDown = {129, 77},
        .passes = {{.enabling = 1, .opened = 2}},
        .afterDriveVoice = "Please do it fast.m4a",
        .drivingZOnMove = 500,
    };
    return table;
}

const char* const kWheelMarker = "hidden.png";
const char* const kPad = "blank_button.png";
const char* const kTyreButton = "Car%d_Tyre_Button.png";
const char* const kHandPicture = "Indicator_SD.png";
const char* const kTyreFit = "Tyre Fit.m4a";
const char* const kUseScrewdriver = "You can use screw drive.m4a";
const char* const kTyreMenuHideKey = "Tyre_Menu_hide";

constexpr int kMarkerZ = 100;
constexpr int kHandZ = 12;
constexpr int kHeldTyreZ = 100;
constexpr int kRightTyreZ = 6;
constexpr int kUnderTyreZ = 0;
// Model 4's body parts 4 and 5 stand one step higher here than on the counter.
struct ZChange {
    int model = 0, slot = 0, z = 0;
};
const ZChange kZChanges[] = {{.model = 4, .slot = 4, .z = 5}, {.model = 4, .slot = 5, .z = 5}};
const CarPoint kTyrePadAt{252, 70};
const CarPoint kTyreButtonAt{261, 77};
const CarPoint kMissedTo{247, 100};
constexpr float kTilt = -2;
constexpr float kHintRight = 150;
constexpr float kHintAngle = -90;
constexpr float kPadAway = 0.2f;
constexpr float kBelow = -70;
constexpr float kLevel = 0.5f;
constexpr float kGlide = 0.5f;
constexpr float kButtonBack = 0.5f;
constexpr float kFinishDelay = 0.6f;
// The values step takes in this class. 1 is also the enabling value in screwTable, so the two have
// to change together.
constexpr int kTyreStage = 0, kScrewdriverStage = 1, kFinished = 100;

}  // namespace

CarPhase4_H::CarPhase4_H() : SceneOf(missingTyreFrame(), missingTyreLook()), zoom(screwTable()) {}

bool CarPhase4_H::buildScene() {
    // Addresses are passed because hand and wheelMarker_ get their pictures only in the calls
    // below; zoom then sees the values set later.
    zoom.attach({this, zoomLayer(), &hand, [this](const Vec2& at) { fireStepParticle(at); }, &step, &wheelMarker_,
                 [this] { ScrewDriver_MenuHide(); }});
    Create_Playarea();
    Tyre_Create();
    if (!zoom.ScrewDriver_Create()) failBuild();
    if (!zoom.ScrewZoom_Create()) failBuild();
    return true;
}

void CarPhase4_H::Create_Playarea() {
    if (!Car_Body::build(Car_Selection, {carLayer(), tyreLayer()}, car)) {
        failBuild();
        return;
    }
    wheelMarker_ = meanScaled(carLayer(), kWheelMarker, kParked, kParked);
    if (!wheelMarker_) return;
    wheelMarker_->setLocalZOrder(kMarkerZ);
    wheelMarker_->applyHidden(true);
    for (const ZChange& c : kZChanges)
        if (c.model == Car_Selection && car.slots[static_cast<size_t>(c.slot)])
            car.slots[static_cast<size_t>(c.slot)]->setLocalZOrder(c.z);
    wheelPosition_ = car.leftTyre->getPosition();
}

void CarPhase4_H::Tyre_Create() {
    step = kTyreStage;
    tyrePad = stretched(this, kPad, kTyrePadAt.x, kTyrePadAt.y, true);
    tyreMarker = meanScaled(carLayer(), kWheelMarker, kTyreButtonAt.x, kTyreButtonAt.y, true);
    if (tyreMarker) tyreMarker->applyHidden(true);
    tyreButton_ = meanScaled(this, Car_Body::pictureOf(kTyreButton, Car_Selection).c_str(), kTyreButtonAt.x, kTyreButtonAt.y, true);
    hand = stretched(this, kHandPicture, kParked, kParked);
    if (hand) hand->setLocalZOrder(kHandZ);
    // If any of these is missing, the method stops before the tilt, and the tyre stays where the
    // build put it.
    if (!car.leftTyre || !wheelMarker_ || !tyrePad || !hand) return;
    carLayer()->setRotation(kTilt);
    wheelMarker_->setPosition(wheelPosition_);
    car.leftTyre->setPosition(parked());
    // The hint starts 150 design units right of the wheel's place: with a factor of 1 and the
    // marker at x 200, at x 350.
    const Vec2 start = wheelMarker_->getPosition() + Vec2(kHintRight * xFactor(), 0);
    hand->setPosition(start);
    ScrewZoom::padHint(hand, tyrePad, kHintAngle, start);
}

void CarPhase4_H::Tyre_Action() {
    // Cancels the button's return still pending from a missed drop. If the tyre is retaken 0.3 s
    // after the miss, the timer would otherwise fire 0.2 s later, clear tyreHeld and show the
    // button in mid-drag.
    unschedule(kTyreMenuHideKey);
    // A tyre taken again on its way back after a missed drop stays with the finger.
    car.leftTyre->stopAllActions();
    tyreHeld = 1;
    QIRSound::playEffect(GameAssets::kClick);
    tyreButton_->applyHidden(true);
    // Needed after a miss, whose sequence hides the tyre.
    car.leftTyre->applyHidden(false);
    car.leftTyre->setPosition(window(kTyreButtonAt.x, kTyreButtonAt.y, true));
    car.leftTyre->setLocalZOrder(kHeldTyreZ);
    car.rightTyre->setLocalZOrder(kRightTyreZ);
}

void CarPhase4_H::Tyre_Menu_hide() {
    tyreHeld = 0;
    if (tyreButton_) tyreButton_->applyHidden(false);
}

void CarPhase4_H::ScrewDriver_MenuHide() {
    zoom.slideOut();
    scheduleFinish(kFinishDelay);
    // No longer kTyreStage, so the tests of step in the touch methods cannot start or fit a tyre
    // again.
    step = kFinished;
}

// ---------------------------------------------------------------- touches

void CarPhase4_H::touchBegan() {
    zoomPoint = touchIn(zoomLayer());
    tyrePoint = touchIn(tyreLayer());
    // The button's box still counts while the button is hidden, so the tyre can be retaken during
    // its glide back.
    if (tyreButton_ && car.leftTyre && tyreButton_->getBoundingBox().containsPoint(scenePoint()) && step == kTyreStage)
        Tyre_Action();
    zoom.began(scenePoint(), zoomPoint);
}

void CarPhase4_H::touchMoved() {
    zoomPoint = touchIn(zoomLayer());
    tyrePoint = touchIn(tyreLayer());
    if (tyreHeld == 1 && car.leftTyre && tyreMarker && wheelMarker_) {
        if (QIRImage* screwdriver = zoom.screwdriver()) screwdriver->setLocalZOrder(kUnderTyreZ);
        tyreMarker->setPosition(scenePoint());
        car.leftTyre->applyHidden(false);
        car.leftTyre->setPosition(tyrePoint);
        // Both markers are children of the car layer, so their boxes can be compared directly,
        // while the tyre itself follows the finger in the tyre layer's coordinates. An overlap is
        // enough, without lifting the finger, and the test of step keeps the fit from happening
        // twice.
        if (tyreMarker->getBoundingBox().intersectsRect(wheelMarker_->getBoundingBox()) && step == kTyreStage) fitTyre();
    }
    zoom.moved(scenePoint(), zoomPoint);
}

void CarPhase4_H::fitTyre() {
    if (tyreButton_) tyreButton_->setPosition(parked());
    if (tyrePad) {
        tyrePad->stopAllActions();
        const Vec2 away = window(kTyrePadAt.x, kBelow, true);
        tyrePad->applyAction(QIRMoveTo::applyMove(kPadAway, away.x, away.y));
    }
    zoom.indiaction_Hide();
    // Let go here, so that lifting the finger later does not send the fitted tyre back.
    tyreHeld = 0;
    step = kScrewdriverStage;
    QIRSound::playEffect(kTyreFit);
    fireStepParticle(wheelMarker_->getPosition());
    QIRSound::playEffect(kUseScrewdriver);
    car.leftTyre->setPosition(wheelPosition_);
    // Undoes the tilt of -2 degrees from Tyre_Create over half a second.
    carLayer()->runAction(engine::RotateTo::create(kLevel, 0));
    if (hand) {
        hand->stopAllActions();
        ScrewZoom::padHint(hand, zoom.screwdriverPad(), kHintAngle,
                           wheelMarker_->getPosition() + Vec2(kHintRight * xFactor(), 0));
    }
}

void CarPhase4_H::touchEnded() {
    zoomPoint = touchIn(zoomLayer());
    tyrePoint = touchIn(tyreLayer());
    if (tyreHeld == 1 && car.leftTyre) {
        tyreHeld = 0;
        if (tyreButton_) tyreButton_->stopAllActions();
        const Vec2 to = window(kMissedTo.x, kMissedTo.y, true);
        // The tyre glides for 0.5 s, hides, and only then jumps to its parking place in a move of
        // no length, so the jump is not seen. nullptr ends the argument list. The timer below also
        // waits 0.5 s, so the button returns as the tyre vanishes.
        car.leftTyre->applyAction(QIRSequence::applySequence(QIRMoveTo::applyMove(kGlide, to.x, to.y), QIRHide::create(),
                                                             QIRMoveTo::applyMove(0, parked().x, parked().y), nullptr));
        scheduleOnce([this](float) { Tyre_Menu_hide(); }, kButtonBack, kTyreMenuHideKey);
    }
    zoom.ended();
}

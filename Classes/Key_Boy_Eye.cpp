/*
 * Runs the eye repair as a small state machine on step_: 1 while the eye can be taken from the
 * tray, 2 once it has snapped in, 3 and 4 after the first two taps, kDone after the third.
 * buildScene() lays out the figure and the loose pieces. touchBegan() takes the eye or counts a
 * tap, touchMoved() carries it and snaps it in, and touchEnded() lets go of an eye that missed.
 */
#include "Key_Boy_Eye.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
constexpr int kToy = 0;
constexpr int kHeld = 1;
// Differs from kHeld, so after the snap the rest of the same drag neither carries the eye further
// nor sends it home.
constexpr int kIn = 1000;
constexpr int kDone = 300;
constexpr DesignPoint kTray{382, 73};
constexpr float kInTray = 1.5f;            // times the mean factor
constexpr float kSettling[] = {1.2f, 1.1f};  // after the first and the second tap
const char* const kEyeVoice = "Eye.m4a";
const ClockworkArrow kTrayArrow{
    .file = GameAssets::kPickArrow, .layer = kToy, .at = {384, 200}, .first = {384, 190}, .second = {384, 210}};
const ClockworkArrow kSocketArrow{.file = GameAssets::kDropArrow,
                                  .layer = kToy,
                                  .at = {550, 620},
                                  .first = {560, 620},
                                  .second = {540, 620},
                                  .shown = false};
}  // namespace

const ClockworkFrameLook& Key_Boy_Eye::frameLook() {
    static const ClockworkFrameLook look{.glue = false, .opening = "I Guess its broken.m4a"};
    return look;
}

bool Key_Boy_Eye::buildScene() {
    engine::Node* toy = toyLayer();
    const FigureTable& boy = ClockworkBoy::figure();
    FigureOptions options;
    options.leftOut = {ClockworkBoy::RightEye};
    if (!toy || !boy.build(toy, figure_, options)) return false;
    const DesignPoint socket = ClockworkBoy::kRightEyeAt;
    drop_zone = addTarget(kToy, socket);
    cross_eye = add(kToy, ClockworkBoy::kCrossedEye, socket.x, socket.y);
    new_eye = add(kToy, boy.part(ClockworkBoy::RightEye).file, kTray.x, kTray.y);
    if (!drop_zone || !cross_eye || !new_eye) return false;
    // Taken while the eye lies in the tray, as the place letGo() is given when a drag misses.
    item_home = new_eye->getPosition();
    new_eye->setScale(meanFactor() * kInTray);
    arrow1_ = addArrow(kTrayArrow);
    arrow2_ = addArrow(kSocketArrow);
    return arrow1_ && arrow2_;
}

void Key_Boy_Eye::touchBegan() {
    // An eye with an action still running cannot be taken.
    if (hits(new_eye) && new_eye->getNumberOfRunningActions() == 0) {
        if (step_ == 1) take(kHeld);
        else QIRSound::playEffect(repairLook_.click);
    }
    // Once the eye is in, any touch is a tap, wherever it lands.
    switch (step_) {
        case 2:
        case 3:
            // Step 2 picks index 0 (1.2) and step 3 picks index 1 (1.1). The touch that carried
            // the eye in is not counted as a tap, since its touchBegan() ran at step 1.
            new_eye->setScale(meanFactor() * kSettling[step_ - 2]);
            ++step_;
            break;
        case 4: settle(); break;
        default: break;
    }
}

void Key_Boy_Eye::settle() {
    new_eye->setScale(meanFactor());
    step_ = kDone;
    if (voice_played == 0) {
        QIRSound::playEffect(kEyeVoice);
        voice_played = 1;
    }
    finish();
    arrow2_->setVisible(false);
    sparkle(drop_zone);
}

void Key_Boy_Eye::touchMoved() {
    if (heldItem_ != kHeld) return;
    clickFirstMove();
    carry(new_eye);
    if (!reaches(new_eye, drop_zone)) return;
    // In: it keeps its tray size until the first tap.
    step_ = 2;
    heldItem_ = kIn;
    new_eye->setPosition(drop_zone->getPosition());
    cross_eye->setVisible(false);
}

void Key_Boy_Eye::touchEnded() {
    if (heldItem_ != kHeld) return;
    click_played = 0;
    letGo(new_eye, item_home);
}

/*
 * Runs a repair in one scene through step_: 1 while the spare can be dragged, 2 and 3 for the two
 * taps, 300 when done. touchMoved seats the spare and moves to step 2; touches that begin after
 * that go to tap, which shrinks the spare and finally shows the eye white. The held code changes
 * with the seating, so the release that ends the drag neither counts as a tap nor sends the spare
 * home.
 */
#include "Taddy_Eye.h"

#include "GameGlobals.h"
#include "QIRImage.h"

using B = Taddy_Body;

namespace {
constexpr const char* kEyeSound = "Eye.m4a";
constexpr int kEyeHeld = 1;
constexpr int kEyePlaced = 1000;
constexpr int kFirstTap = 2;
constexpr int kSecondTap = 3;
constexpr int kDone = 300;
}  // namespace

const TaddyEyeLook& Taddy_Eye::bearLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l;
        l.frame.body = &Taddy_Body::bear();
        l.frame.missing = {B::RightEyeWhite, B::RightEyeball};
        l.frame.voices = {{"I Guess its broken.m4a"}};
        l.frame.trays = {384};
        l.frame.arrow1 = taddyPickArrow(384, 200);
        l.frame.arrow2 = taddyDropArrow(410, 620);
        l.target = {502, 621};
        l.cross = {"Taddy_1_Cross.png", 502, 621};
        l.spare = {"Taddy_1_Eye_Boll.png", 382, 73};
        l.eyeWhite = B::RightEyeWhite;
        return l;
    }();
    return look;
}

bool Taddy_Eye::buildScene() {
    target_ = addTarget(0, eye_.target);
    cross_ = add(0, eye_.cross);
    spare_ = add(0, eye_.spare);
    if (!target_ || !cross_ || !spare_) return false;
    spare_->setScale(eye_.trayScale * meanFactor());
    spareHome_ = SceneKit::window(eye_.spare.x, eye_.spare.y);
    return true;
}

void Taddy_Eye::touchBegan() {
    const bool onSpare = touching(spare_, true);
    if (step_ == 1 && onSpare) take(kEyeHeld);
    else if (onSpare && eye_.clicksInEveryStep) QIRSound::playEffect(repairLook_.click);
    // The two taps count wherever they land.
    if (step_ == kFirstTap || step_ == kSecondTap) tap();
}

void Taddy_Eye::tap() {
    QIRSound::playEffect(kEyeSound);
    if (step_ == kFirstTap) {
        // The spare shrinks over the two taps, by default from 1.5 to 1.2 to 1 times the mean
        // factor.
        spare_->setScale(eye_.firstTapScale * meanFactor());
        step_ = kSecondTap;
        return;
    }
    spare_->setScale(meanFactor());
    // An eyeWhite of -1 makes part return null, and nothing is shown.
    if (QIRImage* white = part(eye_.eyeWhite)) white->setVisible(true);
    // 300 matches neither tap step, so later taps change nothing.
    step_ = kDone;
    if (arrow2_) arrow2_->setVisible(false);
    sparkle(target_);
    BACK_CUT = 100;
}

void Taddy_Eye::touchMoved() {
    if (heldItem_ != kEyeHeld) return;
    carry(spare_);
    if (!reaches(spare_, target_)) return;
    step_ = kFirstTap;
    if (eye_.seatSound) QIRSound::playEffect(eye_.seatSound);
    heldItem_ = kEyePlaced;
    spare_->setPosition(target_->getPosition());
    cross_->setVisible(false);
}

void Taddy_Eye::touchEnded() {
    if (heldItem_ == kEyeHeld) letGo(spare_, spareHome_);
}

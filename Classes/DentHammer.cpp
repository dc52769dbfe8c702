/*
 * Runs a hammer that is picked up, dragged onto a dent and swung, then sent home. Touches drive it
 * through held_: began sets it to 1, and moved and ended act only while it is 1. A strike clears
 * it and hands over to two timed action sequences, one on the hammer and one on the dent, and the
 * dent's sequence calls Hammer_Hide at its end. Each dent's state lives with the host and goes
 * from dented to struck to smooth. The host must be attached before Hammer_Create.
 */
#include "DentHammer.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
const char* const kButton = "blank_button.png";
const char* const kHammer = "hammer_button1.png";
const char* const kHitBox = "hammer_intersect.png";
const char* const kHammering = "hammer_sfx.m4a";
const char* const kPop = "Pop up afterevery process.m4a";

// In design units, far outside the board; used to put hands and faded dents out of sight.
constexpr float kParked = 10000;
const DesignPoint kButtonAt{384, 70};
const DesignPoint kHome{426, 71};
const DesignPoint kHitBoxAt{347, 105};
constexpr int kHammerZ = 20;
const Vec2 kRestAnchor(0.55f, 0.3f);
const Vec2 kStrikeAnchor(0.55f, 0.05f);
constexpr float kRestRotation = -40;
constexpr float kHeadAbove = 70;
constexpr float kPulse = 0.5f;
constexpr float kPulseScale = 1.2f;
constexpr float kFly = 0.5f;
constexpr float kTurn = 0.1f;
constexpr unsigned kSwings = 2;
constexpr float kFadeAfter = 0.5f;
constexpr float kFade = 0.5f;
constexpr float kBack = 0.5f;
}  // namespace

bool DentHammer::Hammer_Create() {
    engine::Node* scene = host_.scene;
    button_ = scene ? SceneKit::stretched(scene, kButton, kButtonAt.x, kButtonAt.y) : nullptr;
    hammer_ = scene ? SceneKit::stretched(scene, kHammer, kHome.x, kHome.y) : nullptr;
    if (hammer_) {
        hammer_->setLocalZOrder(kHammerZ);
        hammer_->applyAnchorPoint(kRestAnchor.x, kRestAnchor.y);
        hammer_->applyRotation(kRestRotation);
    }
    hitBox_ = host_.hitLayer ? SceneKit::meanScaled(host_.hitLayer, kHitBox, kHitBoxAt.x, kHitBoxAt.y) : nullptr;
    // The box is for testing overlap only; moved reads its bounding box while it stays hidden.
    if (hitBox_) hitBox_->applyHidden(true);
    return button_ && hammer_ && hitBox_;
}

// ---------------------------------------------------------------- touches

void DentHammer::began(const Vec2& scenePoint) {
    if (hammer_ && hammer_->getBoundingBox().containsPoint(scenePoint)) Hammer_Action();
}

void DentHammer::Hammer_Action() {
    held_ = 1;
    for (const char* sound : table_.pickUpSounds) QIRSound::playEffect(sound);
    // Ends a glide home that may still be running, which would otherwise pull against the finger.
    hammer_->stopAllActions();
    hammer_->applyRotation(0);
    const float fx = xFactor(), fy = yFactor();
    // Four steps of 0.5 s make the 2 s pulse. The scales are multiplied by the screen factors
    // because the picture is stretched: with fx 0.5 it swells to 0.6 and returns to 0.5.
    hammer_->runAction(QIRSequence::applySequence(
        QIRScaleTo::applyScale(kPulse, kPulseScale * fx, kPulseScale * fy), QIRScaleTo::applyScale(kPulse, fx, fy),
        QIRScaleTo::applyScale(kPulse, kPulseScale * fx, kPulseScale * fy), QIRScaleTo::applyScale(kPulse, fx, fy),
        nullptr));
}

void DentHammer::moved(const Vec2& scenePoint, const Vec2& hitPoint) {
    if (held_ != 1 || !hammer_ || !hitBox_) return;
    hammer_->setPosition(scenePoint);
    if (table_.mirroredLeftOf) hammer_->applyFlipX(scenePoint.x <= *table_.mirroredLeftOf * xFactor());
    // The hit box uses the hit layer's coordinates, as the markers do, so the overlap test
    // compares like with like. It must be moved before the loop below.
    hitBox_->setPosition(hitPoint + Vec2(0, kHeadAbove * yFactor()));
    // If the box meets several dented markers at once, the lowest number is struck and the rest
    // wait for another pick-up.
    for (int k = 1; k <= host_.dents; ++k) {
        QIRImage* marker = host_.marker(k);
        if (host_.state(k) != kDented || !marker || !marker->getBoundingBox().intersectsRect(hitBox_->getBoundingBox()))
            continue;
        strike(k);
        return;
    }
    // A move that strikes nothing ends the pick-up's pulse wherever it has got to.
    hammer_->stopAllActions();
    hammer_->applyRotation(0);
}

void DentHammer::strike(int k) {
    // Dents count from 1 and the vector from 0, so the table needs an entry for every dent of the
    // host.
    const DentHammerTable::Strike& how = table_.strikes[static_cast<size_t>(k - 1)];
    if (how.log) engine::log("%s", how.log);
    // Cleared first, so that lifting the finger during the swing does not send the hammer home
    // early.
    held_ = 0;
    hammer_->applyRotation(0);
    hammer_->applyAnchorPoint(kStrikeAnchor.x, kStrikeAnchor.y);
    if (QIRImage* hand = host_.hand(k)) {
        hand->stopAllActions();
        hand->setPosition(SceneKit::window(kParked, kParked));
    }
    swingAngleFirst = how.first;
    swingAngleSecond = how.second;
    // Marks the dent as taken: moved now passes over it, and Dent_Remove_Particle will find it.
    host_.state(k) = kStruck;
    hammer_->stopAllActions();
    if (how.mirrored) hammer_->applyFlipX(true);
    QIRImage* dent = host_.picture(k);
    const Vec2 to = dent->getPosition() + Vec2(how.beside.x * xFactor(), how.beside.y * yFactor());
    // The flight takes 0.5 s and two swings of 0.2 s follow, so the hammer is done at 0.9 s, just
    // before the dent's sequence calls Hammer_Hide at 1.0 s.
    hammer_->runAction(QIRSequence::applyWithTwoActions(
        QIRMoveTo::applyMove(kFly, to.x, to.y),
        QIRSpawn::applyWithTwoActions(
            QIRCallFunc::create(this, &DentHammer::Hammer_Sound),
            QIRRepeat::applyRepeat(QIRSequence::applyWithTwoActions(QIRRotateTo::applyRotate(kTurn, static_cast<float>(swingAngleFirst)),
                                                                    QIRRotateTo::applyRotate(kTurn, static_cast<float>(swingAngleSecond))),
                                   kSwings))));
    const Vec2 away = SceneKit::window(kParked, kParked);
    // The callback holds a plain pointer to this object, which must therefore still exist when the
    // fade is over.
    dent->runAction(QIRSequence::applySequence(QIRDelayTime::applyDelayTime(kFadeAfter), QIRFadeOut::applyFadeOut(kFade),
                                               QIRMoveTo::applyMove(0, away.x, away.y),
                                               QIRCallFunc::create(this, &DentHammer::Hammer_Hide), nullptr));
}

void DentHammer::ended() {
    if (held_ == 1) Hammer_Hide();
}

// ---------------------------------------------------------------- the way home

void DentHammer::Hammer_Sound() { QIRSound::playEffect(kHammering, true); }

void DentHammer::Hammer_Hide() {
    // The hammering loops, so it has to be stopped here. This comes before the pops, or it would
    // cut them off too.
    QIRSound::stopAllEffects();
    held_ = 0;
    if (hammer_) {
        hammer_->stopAllActions();
        hammer_->applyRotation(kRestRotation);
        hammer_->applyAnchorPoint(kRestAnchor.x, kRestAnchor.y);
        hammer_->applyFlipX(false);
        const Vec2 home = SceneKit::window(kHome);
        hammer_->runAction(QIRMoveTo::applyMove(kBack, home.x, home.y));
    }
    Dent_Remove_Particle();
}

void DentHammer::Dent_Remove_Particle() {
    for (int k = 1; k <= host_.dents; ++k) {
        if (host_.state(k) != kStruck) continue;
        QIRSound::playEffect(kPop);
        if (QIRImage* marker = host_.marker(k); marker && host_.burst) host_.burst(marker->getPosition());
        // Leaving the struck state keeps a later put-back from popping the same dent again.
        host_.state(k) = kSmooth;
    }
    // Runs after the states are updated, so the scene's step already sees the dents as smooth. It
    // also runs when nothing was struck.
    if (host_.putBack) host_.putBack();
}

#include "CarPhase1_H.h"

#include <optional>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {

const CarFrameLook& dentLook() {
    static const CarFrameLook look{
        /*tyreLayer=*/false,
        /*tyreLayerZ=*/0,
        /*zoomLayer=*/false,
        /*particleInCarLayer=*/true,
        /*particleZ=*/200,
        {{"Remove the dents please.m4a", 0.5f}, {"Fix it all with hammer.m4a", 3.0f}, {"Car Horn.m4a", 5.5f}},
        /*praise=*/"Its like new again.m4a",
    };
    return look;
}
const RepairLook& dentFrame() {
    static const RepairLook look = Car_Frame::lookOf(dentLook());
    return look;
}

const char* const kHammerPicture = "hammer_button1.png";
const char* const kHammerPad = "blank_button.png";
const char* const kHitBoxPicture = "hammer_intersect.png";
const char* const kMarkerPicture = "hidden.png";
const char* const kHandPicture = "Indicator_SD.png";
const char* const kHammering = "hammer_sfx.m4a";
const char* const kDentDone = "Pop up afterevery process.m4a";

constexpr int kDentZ = 100;
constexpr int kHandZ = 10;
constexpr int kHammerZ = 20;
constexpr float kHandScale = 0.7f;
const CarPoint kPadAt{384, 70};
const CarPoint kHammerHome{426, 71};
const CarPoint kHitBoxAt{347, 105};
constexpr float kHomeRotation = -40;
const Vec2 kHomeAnchor(0.55f, 0.3f);
const Vec2 kKnockAnchor(0.55f, 0.05f);
constexpr float kHitBoxRaise = 70;
constexpr float kMirrorBelowX = 250;
constexpr float kPulse = 1.2f;
constexpr int kNoDentsLeft = 10;
constexpr int kShown = 0;
constexpr int kKnocked = 1;
constexpr int kCelebrating = 100;
constexpr float kFinishDelay = 1.0f;
const char* const kOutOfRangeLog = "Car_dent_Random=%d is not a dent set; showing set %d";

// A pointing hand at a dent: mirrored, turned, and bobbing between two points.
struct Hand {
    bool mirrored = false;
    float rotation = 0;
    CarPoint at, first, second;
};
using HandRow = std::array<std::optional<Hand>, Car_Body::kDents>;

const std::array<HandRow, Car_Body::kModels>& handTable() {
    static const std::array<HandRow, Car_Body::kModels> table{{
        {Hand{true, 0, {502, 438}, {492, 438}, {502, 438}}, Hand{false, -90, {579, 647}, {579, 637}, {579, 647}},
         Hand{false, 0, {452, 310}, {462, 310}, {452, 310}}, Hand{true, 0, {206, 483}, {216, 483}, {206, 483}}},
        {std::nullopt, Hand{false, -90, {506, 477}, {506, 467}, {506, 477}},
         Hand{false, 0, {465, 283}, {455, 283}, {465, 283}}, Hand{true, 0, {287, 377}, {297, 377}, {287, 377}}},
        {Hand{false, -90, {386, 573}, {386, 573}, {386, 563}}, Hand{true, 0, {497, 368}, {487, 368}, {497, 368}},
         Hand{false, 0, {462, 310}, {472, 310}, {462, 310}}, Hand{true, -90, {208, 398}, {208, 398}, {208, 388}}},
        {std::nullopt, Hand{false, -90, {548, 550}, {548, 550}, {548, 540}},
         Hand{false, 0, {394, 308}, {384, 308}, {394, 308}}, Hand{true, 0, {214, 443}, {224, 443}, {214, 443}}},
        {Hand{false, 0, {447, 563}, {457, 563}, {447, 563}}, Hand{false, 0, {623, 418}, {633, 418}, {623, 418}},
         Hand{true, -90, {280, 324}, {280, 334}, {280, 324}}, Hand{true, 0, {102, 511}, {112, 511}, {102, 511}}},
    }};
    return table;
}

// The knock: where the hammer stands beside each dent, and its two swings (degrees). It stands
// right of dents 1 and 2 and swings counter-clockwise first; mirrored, left of 3 and 4.
struct Knock {
    CarPoint offset;
    int firstSwing = 0, secondSwing = 0;
    bool mirrors = false;
};
const std::array<Knock, Car_Body::kDents> kKnocks{{
    {{107, 24}, -100, 100, false},
    {{114, 21}, -100, 100, false},
    {{-111, 22}, 100, -100, true},
    {{-140, 18}, 100, -100, true},
}};
constexpr float kKnockMove = 0.5f;
constexpr float kSwing = 0.1f;
constexpr unsigned kSwingPairs = 2;
constexpr float kFadeWait = 0.5f;
constexpr float kFade = 0.5f;
constexpr float kPulseStep = 0.5f;
constexpr float kHomeGlide = 0.5f;
constexpr float kBob = 0.5f;

}  // namespace

CarPhase1_H::CarPhase1_H() : SceneOf(dentFrame(), dentLook()) {}

void CarPhase1_H::recordDamage() {
    int value = Car_dent_Random;
    const char* text = nullptr;
    if (!Car_Body::dentSet(value, Car_Selection, dentFlags, &text)) {
        engine::log(kOutOfRangeLog, value, value & 15);
        value &= 15;
        Car_Body::dentSet(value, Car_Selection, dentFlags, &text);
    }
    engine::log("%s", text);
}

bool CarPhase1_H::buildScene() {
    Create_Playarea();
    Hammer_Create();
    return true;
}

void CarPhase1_H::Create_Playarea() {
    const int model = Car_Selection;
    if (!Car_Body::build(model, {carLayer(), carLayer()}, car)) failBuild();
    // Each dent's picture and marker lie in the car layer above every car picture; its hand
    // points at it from the scene layer.
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        dents[i] = stretched(carLayer(), Car_Body::pictureOf(Car_Body::kDentPicture, model, k), kParked, kParked);
        if (dents[i]) dents[i]->setLocalZOrder(kDentZ);
        dentStates[i] = kNoDentsLeft;
        markers[i] = meanScaled(carLayer(), kMarkerPicture, kParked, kParked);
        if (markers[i]) {
            markers[i]->setLocalZOrder(kDentZ);
            markers[i]->applyHidden(true);
        }
        hands[i] = stretched(this, kHandPicture, kParked, kParked);
        if (hands[i]) {
            hands[i]->applyScaleX(kHandScale * xFactor());
            hands[i]->applyScaleY(kHandScale * yFactor());
            hands[i]->setLocalZOrder(kHandZ);
        }
    }
    if (model < 1 || model > Car_Body::kModels) return;
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        CarPoint at, marker;
        const auto& hand = handTable()[static_cast<size_t>(model - 1)][i];
        if (!dentFlags[i] || !Car_Body::dentPlace(model, k, at) || !dents[i] || !markers[i] || !hands[i] || !hand)
            continue;
        Car_Body::dentMarkerPlace(model, k, marker);
        dents[i]->setPosition(window(at.x, at.y));
        markers[i]->setPosition(window(marker.x, marker.y));
        QIRImage* h = hands[i];
        h->applyFlipX(hand->mirrored);
        h->applyRotation(hand->rotation);
        h->setPosition(window(hand->at.x, hand->at.y));
        const Vec2 there = window(hand->first.x, hand->first.y);
        const Vec2 back = window(hand->second.x, hand->second.y);
        h->applyAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
            QIRMoveTo::applyMove(kBob, there.x, there.y), QIRMoveTo::applyMove(kBob, back.x, back.y))));
        dentStates[i] = kShown;
    }
}

void CarPhase1_H::Hammer_Create() {
    hammerPad = stretched(this, kHammerPad, kPadAt.x, kPadAt.y, true);
    hammer_ = stretched(this, kHammerPicture, kHammerHome.x, kHammerHome.y, true);
    if (hammer_) {
        hammer_->setLocalZOrder(kHammerZ);
        hammer_->applyAnchorPoint(kHomeAnchor.x, kHomeAnchor.y);
        hammer_->applyRotation(kHomeRotation);
    }
    hitBox = meanScaled(carLayer(), kHitBoxPicture, kHitBoxAt.x, kHitBoxAt.y, true);
    if (hitBox) hitBox->applyHidden(true);
}

// ---------------------------------------------------------------- touches

void CarPhase1_H::touchBegan() {
    carPoint = touchIn(carLayer());
    if (hammer_ && hammer_->getBoundingBox().containsPoint(scenePoint())) Hammer_Action();
}

void CarPhase1_H::Hammer_Action() {
    hammerHeld = 1;
    QIRSound::playEffect(GameAssets::kClick);
    hammer_->stopAllActions();
    hammer_->applyRotation(0);
    const float sx = xFactor(), sy = yFactor();
    hammer_->applyAction(QIRSequence::applySequence(
        QIRScaleTo::applyScale(kPulseStep, kPulse * sx, kPulse * sy), QIRScaleTo::applyScale(kPulseStep, sx, sy),
        QIRScaleTo::applyScale(kPulseStep, kPulse * sx, kPulse * sy), QIRScaleTo::applyScale(kPulseStep, sx, sy),
        nullptr));
}

void CarPhase1_H::touchMoved() {
    carPoint = touchIn(carLayer());
    if (hammerHeld != 1 || !hammer_ || !hitBox) return;
    hammer_->applyPosition(scenePoint().x, scenePoint().y);
    hammer_->applyFlipX(scenePoint().x <= kMirrorBelowX * xFactor());
    hitBox->applyPosition(carPoint.x, carPoint.y + kHitBoxRaise * yFactor());
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        if (markers[i] && dentStates[i] == kShown &&
            hitBox->getBoundingBox().intersectsRect(markers[i]->getBoundingBox())) {
            knock(k);
            return;
        }
    }
    hammer_->stopAllActions();
    hammer_->applyRotation(0);
}

void CarPhase1_H::knock(int k) {
    const size_t i = static_cast<size_t>(k - 1);
    const Knock& how = kKnocks[i];
    hammerHeld = 0;
    hammer_->applyRotation(0);
    hammer_->applyAnchorPoint(kKnockAnchor.x, kKnockAnchor.y);
    if (hands[i]) {
        hands[i]->stopAllActions();
        hands[i]->setPosition(parked());
    }
    swing = {how.firstSwing, how.secondSwing};
    dentStates[i] = kKnocked;
    hammer_->stopAllActions();
    if (how.mirrors) hammer_->applyFlipX(true);
    const Vec2 to(dents[i]->fetchPositionX() + how.offset.x * xFactor(), dents[i]->fetchPositionY() + how.offset.y * yFactor());
    auto* blows = QIRRepeat::applyRepeat(QIRSequence::applyWithTwoActions(QIRRotateTo::applyRotate(kSwing, static_cast<float>(swing[0])),
                                                                         QIRRotateTo::applyRotate(kSwing, static_cast<float>(swing[1]))),
                                         kSwingPairs);
    hammer_->applyAction(QIRSequence::applyWithTwoActions(
        QIRMoveTo::applyMove(kKnockMove, to.x, to.y),
        QIRSpawn::applyWithTwoActions(QIRCallFunc::create(this, &CarPhase1_H::Hammer_Sound), blows)));
    dents[i]->applyAction(QIRSequence::applySequence(QIRDelayTime::applyDelayTime(kFadeWait), QIRFadeOut::applyFadeOut(kFade),
                                                     QIRMoveTo::applyMove(0, parked().x, parked().y),
                                                     QIRCallFunc::create(this, &CarPhase1_H::Hammer_Hide), nullptr));
}

void CarPhase1_H::Hammer_Sound() { QIRSound::playEffect(kHammering, true); }

void CarPhase1_H::Hammer_Hide() {
    QIRSound::stopAllEffects();
    hammerHeld = 0;
    if (hammer_) {
        hammer_->stopAllActions();
        hammer_->applyRotation(kHomeRotation);
        hammer_->applyAnchorPoint(kHomeAnchor.x, kHomeAnchor.y);
        hammer_->applyFlipX(false);
        const Vec2 home = window(kHammerHome.x, kHammerHome.y, true);
        hammer_->applyAction(QIRMoveTo::applyMove(kHomeGlide, home.x, home.y));
    }
    Dent_Remove_Particle();
}

void CarPhase1_H::Dent_Remove_Particle() {
    for (int k = 1; k <= Car_Body::kDents; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        if (dentStates[i] != kKnocked) continue;
        QIRSound::playEffect(kDentDone);
        if (markers[i]) fireStepParticle(markers[i]->getPosition());
        dentStates[i] = kNoDentsLeft;
    }
    scheduleFinish(kFinishDelay);
}

void CarPhase1_H::touchEnded() {
    carPoint = touchIn(carLayer());
    if (hammerHeld == 1) Hammer_Hide();
}

// ---------------------------------------------------------------- the finish

bool CarPhase1_H::finishPasses() {
    for (int s : dentStates)
        if (s != kNoDentsLeft) return false;
    return true;
}

void CarPhase1_H::finishStarting() { dentStates.fill(kCelebrating); }

#include "Robot_DentView_H.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {

const RobotFrameLook& dentLook() {
    static const RobotFrameLook look{
        /*wallY=*/600,
        /*containerZ=*/0,
        /*zoomLayer=*/false,
        /*stepBurstLayer=*/0,
        /*stepBurstZ=*/200,
        {{"Remove the dents please.m4a", 0.5f}, {"Fix it all with hammer.m4a", 3.0f}},
        /*confettiSound=*/false,  // Start_Particle plays it itself, every time
    };
    return look;
}

struct Pattern {
    std::vector<int> dents{};
    const char* log = nullptr;
};
const Pattern kPatternTable[Robot_DentView_H::kPatterns] = {
    {{5, 7, 8}, "7 8 5 dent visible"},       {{3, 4, 5}, "3 4 5 dent visible"},
    {{5, 6, 7}, "5 6 7 dent visible"},       {{1, 7, 8}, "7 8 1 dent visible"},
    {{3, 6, 7}, "6 7 3 dent visible"},       {{1, 5, 6}, "5 6 1 dent visible"},
    {{1, 3, 4}, "3 4 1 dent visible"},       {{1, 4, 5}, "4 5 1 dent visible"},
    {{1, 3, 4, 5}, "1 3 4 5 dent visible"},  {{3, 4, 5, 6}, "3 4 5 6 dent visible"},
    {{5, 6, 7, 8}, "5 6 7 8 dent visible"},  {{1, 6, 7, 8}, "6 7 8 1 dent visible"},
    {{4, 6, 7, 8}, "6 7 8 4 dent visible"},  {{3, 5, 6, 7}, "5 6 7 3 dent visible"},
    {{1, 4, 5, 6}, "4 5 6 1 dent visible"},  {{1, 3, 4, 5}, "3 4 5 1 dent visible"},
    {{1, 5, 6, 7}, "5 6 7 1 dent visible"},  {{4, 7, 8}, "7 8 4 dent visible"},
    {{1, 6, 7}, "6 7 1 dent visible"},       {{3, 5, 6}, "5 6 3 dent visible"},
};

// What a strike of each dent does: the log line, the hammer mirrored or not, where it flies from
// the dent (design units) and its two turns. Dent 2 is in no pattern and has no row.
struct Swing {
    const char* log = nullptr;
    bool mirrored = false;
    DesignPoint target;
    int first = 0, second = 0;
};
const Swing kSwings[Robot_Body::kDents + 1] = {
    {},
    {"Dent noo:- 1", false, {114, 21}, -90, 90},
    {},
    {"Dent noo:- 3", true, {-130, 20}, 95, -95},
    {"Dent noo:- 4", false, {120, 18}, -90, 90},
    {"Dent noo:- 5", true, {-140, 18}, 90, -90},
    {"Dent noo:-6", false, {140, 18}, -90, 90},
    {"Dent noo:- 7", true, {-140, 18}, 90, -90},
    {"Dent noo:- 8", true, {-140, 18}, 90, -90},
};

const char* const kHidden = "hidden.png";
const char* const kCleanBurst = "Robot_Clean_Particle.plist";
const char* const kPad = "blank_button.png";
const char* const kHammer = "hammer_button1.png";
const char* const kHitBox = "hammer_intersect.png";
const char* const kPickUp = "hammer.m4a";
const char* const kHammering = "hammer_sfx.m4a";
const char* const kPop = "Pop up afterevery process.m4a";
const char* const kConfettiSound = GameAssets::kConfettiSound;
const char* const kLikeNew = "Its like new again.m4a";
const char* const kStartParticleKey = "Start_Particle";

constexpr int kDentMarkerZ = 100;
constexpr int kCleanBurstZ = 200;
const DesignPoint kCentre{384, 512};
const DesignPoint kPadAt{384, 70};
const DesignPoint kHammerAt{426, 71};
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
constexpr unsigned kSwingsPerStrike = 2;
constexpr float kFadeAfter = 0.5f;
constexpr float kFade = 0.5f;
constexpr float kBack = 0.5f;
constexpr float kFinishAfter = 0.5f;
constexpr int kLatchedDents = 3;  // the finish latches dents 1 to 3

}  // namespace

Robot_DentView_H::Robot_DentView_H() : SceneOf(dentLook()) {}

const std::vector<int>& Robot_DentView_H::patternDents(int r) {
    static const std::vector<int> none;
    return r >= 1 && r <= kPatterns ? kPatternTable[r - 1].dents : none;
}

const char* Robot_DentView_H::patternLog(int r) { return r >= 1 && r <= kPatterns ? kPatternTable[r - 1].log : nullptr; }

void Robot_DentView_H::sceneValues() {
    pick = static_cast<int>(arc4random() % kPatterns) + 1;
    engine::log("%s", patternLog(pick));
    for (int n : patternDents(pick)) dentShown[static_cast<size_t>(n)] = true;
}

bool Robot_DentView_H::buildScene() {
    cleanBurst = stoppedBurst(this, kCleanBurst, kCentre, kCleanBurstZ);
    Create_Playarea();
    Hammer_Create();
    return true;
}

void Robot_DentView_H::Create_Playarea() {
    if (!Robot_Body::build(Car_Selection, RobotLook::Lit, containerLayer(), robot)) {
        failBuild();
        return;
    }
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        const size_t i = static_cast<size_t>(n);
        dentSprite[i] = Robot_Body::makeDent(containerLayer(), Car_Selection, n);
        dentState[i] = kSmooth;
        dentMarker[i] = marker(containerLayer(), kHidden, {kParked, kParked});
        if (dentMarker[i]) dentMarker[i]->setLocalZOrder(kDentMarkerZ);
        dentHand[i] = Robot_Body::makeDentHand(this);
        if (!dentSprite[i] || !dentHand[i]) failBuild();
    }
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (!dentShown[i] || !Robot_Body::showDent(Car_Selection, n, dentSprite[i], dentHand[i])) continue;
        if (dentMarker[i]) dentMarker[i]->setPosition(dentSprite[i]->getPosition());
        dentState[i] = kDented;
    }
}

void Robot_DentView_H::Hammer_Create() {
    hammerButtonBase = stretched(this, kPad, kPadAt);
    hammerSprite = stretched(this, kHammer, kHammerAt);
    if (hammerSprite) {
        hammerSprite->setLocalZOrder(kHammerZ);
        hammerSprite->applyAnchorPoint(kRestAnchor.x, kRestAnchor.y);
        hammerSprite->applyRotation(kRestRotation);
    }
    hammerHitBox = marker(containerLayer(), kHitBox, kHitBoxAt);
}

// ---------------------------------------------------------------- touches

void Robot_DentView_H::ccTouchesBegan() {
    if (hammerSprite && hammerSprite->getBoundingBox().containsPoint(layerPoint())) Hammer_Action();
}

void Robot_DentView_H::Hammer_Action() {
    hammerHeld = 1;
    QIRSound::playEffect(GameAssets::kClick);
    QIRSound::playEffect(kPickUp);
    hammerSprite->stopAllActions();
    hammerSprite->applyRotation(0);
    const float fx = xFactor(), fy = yFactor();
    hammerSprite->runAction(QIRSequence::applySequence(
        QIRScaleTo::applyScale(kPulse, kPulseScale * fx, kPulseScale * fy), QIRScaleTo::applyScale(kPulse, fx, fy),
        QIRScaleTo::applyScale(kPulse, kPulseScale * fx, kPulseScale * fy), QIRScaleTo::applyScale(kPulse, fx, fy),
        nullptr));
}

void Robot_DentView_H::ccTouchesMoved() {
    if (hammerHeld != 1 || !hammerSprite || !hammerHitBox) return;
    hammerSprite->setPosition(layerPoint());
    hammerHitBox->setPosition(containerPoint() + Vec2(0, kHeadAbove * yFactor()));
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (dentState[i] != kDented || !dentMarker[i] ||
            !dentMarker[i]->getBoundingBox().intersectsRect(hammerHitBox->getBoundingBox()))
            continue;
        strike(n);
        return;
    }
    hammerSprite->stopAllActions();
    hammerSprite->applyRotation(0);
}

void Robot_DentView_H::strike(int k) {
    const size_t i = static_cast<size_t>(k);
    const Swing& swing = kSwings[i];
    engine::log("%s", swing.log);
    hammerHeld = 0;
    hammerSprite->applyRotation(0);
    hammerSprite->applyAnchorPoint(kStrikeAnchor.x, kStrikeAnchor.y);
    if (QIRImage* hand = dentHand[i]) {
        hand->stopAllActions();
        hand->setPosition(parked());
    }
    swingAngleFirst = swing.first;
    swingAngleSecond = swing.second;
    dentState[i] = kStruck;
    hammerSprite->stopAllActions();
    if (swing.mirrored) hammerSprite->applyFlipX(true);
    QIRImage* dent = dentSprite[i];
    const Vec2 to = dent->getPosition() + Vec2(swing.target.x * xFactor(), swing.target.y * yFactor());
    hammerSprite->runAction(QIRSequence::applyWithTwoActions(
        QIRMoveTo::applyMove(kFly, to.x, to.y),
        QIRSpawn::applyWithTwoActions(
            QIRCallFunc::create(this, &Robot_DentView_H::Hammer_Sound),
            QIRRepeat::applyRepeat(QIRSequence::applyWithTwoActions(QIRRotateTo::applyRotate(kTurn, swingAngleFirst),
                                                                    QIRRotateTo::applyRotate(kTurn, swingAngleSecond)),
                                   kSwingsPerStrike))));
    const Vec2 away = parked();
    dent->runAction(QIRSequence::applySequence(QIRDelayTime::applyDelayTime(kFadeAfter), QIRFadeOut::applyFadeOut(kFade),
                                               QIRMoveTo::applyMove(0, away.x, away.y),
                                               QIRCallFunc::create(this, &Robot_DentView_H::Hammer_Hide), nullptr));
}

void Robot_DentView_H::Hammer_Sound() { QIRSound::playEffect(kHammering, true); }

void Robot_DentView_H::Hammer_Hide() {
    QIRSound::stopAllEffects();
    hammerHeld = 0;
    if (hammerSprite) {
        hammerSprite->stopAllActions();
        hammerSprite->applyRotation(kRestRotation);
        hammerSprite->applyAnchorPoint(kRestAnchor.x, kRestAnchor.y);
        hammerSprite->applyFlipX(false);
        const Vec2 home = window(kHammerAt);
        hammerSprite->runAction(QIRMoveTo::applyMove(kBack, home.x, home.y));
    }
    Dent_Remove_Particle();
}

void Robot_DentView_H::Dent_Remove_Particle() {
    for (int n = 1; n <= Robot_Body::kDents; ++n) {
        const size_t i = static_cast<size_t>(n);
        if (dentState[i] != kStruck) continue;
        QIRSound::playEffect(kPop);
        if (dentMarker[i]) fireStep(dentMarker[i]->getPosition(), false);
        dentState[i] = kSmooth;
    }
    scheduleOnce([this](float) { Start_Particle(); }, kFinishAfter, kStartParticleKey);
}

void Robot_DentView_H::ccTouchesEnded() {
    if (hammerHeld == 1) Hammer_Hide();
}

// ---------------------------------------------------------------- the finish

// Completes once: the run that finds every dent smooth latches the first three.
void Robot_DentView_H::Start_Particle() {
    QIRSound::playEffect(kConfettiSound);
    bool smooth = true;
    for (int n = 1; n <= Robot_Body::kDents; ++n) smooth = smooth && dentState[static_cast<size_t>(n)] == kSmooth;
    if (smooth) {
        QIRSound::playEffect(kLikeNew);
        for (int n = 1; n <= kLatchedDents; ++n) dentState[static_cast<size_t>(n)] = kLatched;
        fireSides();
    }
    unschedule(kStartParticleKey);
}

void Robot_DentView_H::Stop_Particle() {
    Robot_Frame::Stop_Particle();
    if (cleanBurst) cleanBurst->resetSystem();
}

/*
 * Plays a returning customer's reaction to the mended toy. init builds the figure and sets the
 * look-down point, which the glance needs; lookAtToy then starts the glance and schedules the
 * happy face.
 */
#include "ReturningCustomer.h"

#include "GameGlobals.h"
#include "demoClass.h"
#include "engine/director.h"

using engine::Vec2;

namespace {
const char* const kLookDownVoice = "donw_look.m4a";
constexpr Vec2 kLookDownPoint(334, 100);
constexpr float kLookDownTime = 0.2f;
constexpr float kHappyDelay = 2.0f;
constexpr float kEyeballShare = 0.04f;  // of the way to the look-down point
constexpr float kPartShare = 0.01f;

const CustomerPart kLookingParts[] = {kLeftEyeball, kRightEyeball, kLeftEar,     kRightEar,     kFrontHair,
                                      kBackHair,    kLeftEyeWhite, kRightEyeWhite, kLeftEyelid, kRightEyelid,
                                      kLips,        kLeftEyebrow,  kRightEyebrow, kNose};
}  // namespace

bool ReturningCustomer::init() {
    if (!XTLayer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);  // the recogniser runs, but no hook of a returning form acts on it
    buildFigure(look().parts[kLips].picture);
    lookDown_ = toWindow(kLookDownPoint);
    keyListener_ = engine::KeyboardListener::create();
    keyListener_->onKeyReleased = [this](int key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(keyListener_, this);
    return true;
}

void ReturningCustomer::lookAtToy() {
    // The glance lasts 0.2 s and the happy face comes at 2 s, so the parts are at rest by then.
    DownLookExp();
    scheduleOnceMember(&ReturningCustomer::happyExpression, kHappyDelay);
}

void ReturningCustomer::DownLookExp() {
    QIRSound::playEffect(kLookDownVoice);
    for (CustomerPart part : kLookingParts) {
        QIRImage* sprite = partSprite(part);
        if (!sprite) continue;
        const float share = (part == kLeftEyeball || part == kRightEyeball) ? kEyeballShare : kPartShare;
        const Vec2 home = homePoint(part);
        // Moves a fixed share of the way from home: for a part 300 above the look-down point, an
        // eyeball drops 12 and another part 3.
        const Vec2 target = home + (lookDown_ - home) * share;
        sprite->applyAction(QIRMoveTo::applyMove(kLookDownTime, target.x, target.y));
    }
}

void ReturningCustomer::happyExpression(float) {
    // The remainder is 0 to 9, so each customer's praise table must hold at least ten entries.
    const uint32_t draw = arc4random() % 10;  // 0 to 9 for the draws 1 to 10
    QIRSound::playEffect(look().praise[draw]);
    showFace(look().returningHappy, 0);
}

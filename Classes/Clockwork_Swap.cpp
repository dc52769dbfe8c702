#include "Clockwork_Swap.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
constexpr int kToy = 0;
constexpr int kNewHeld = 1;
constexpr int kBrokenHeld = 5;
constexpr int kFalling = 100;
constexpr int kIn = 1000;
constexpr DesignPoint kTray{382, 83};
constexpr DesignPoint kFallenParked{20000, 2000};
constexpr float kFallSeconds = 0.5f;
const char* const kIndicator = "Vr_Indicator.png";
const ClockworkArrow kTrayArrow{GameAssets::kPickArrow, kToy, {384, 200}, {384, 190}, {384, 210}, false, 0, false};

// The indicator bobs 10 units up and down, resting 0.1 s at each end.
void bobIndicator(engine::Node* n, const DesignPoint& at) {
    const engine::Vec2 up = SceneKit::window(at.x, at.y + 10), down = SceneKit::window(at.x, at.y - 10);
    n->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applySequence(
        QIRMoveTo::applyMove(0.3f, up.x, up.y), QIRDelayTime::applyDelayTime(0.1f), QIRMoveTo::applyMove(0.3f, down.x, down.y),
        QIRDelayTime::applyDelayTime(0.1f), nullptr)));
}

// The target arrow bobs on a diagonal: to its point raised by 10 window units, then to 10 units
// left of it lowered by 10.
void bobDiagonally(engine::Node* n, const DesignPoint& at) {
    const engine::Vec2 a = SceneKit::window(at) + engine::Vec2(0, 10);
    const engine::Vec2 b = SceneKit::window(at.x - 10, at.y) - engine::Vec2(0, 10);
    n->runAction(QIRRepeatForever::applyRepeatForever(
        QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(0.5f, a.x, a.y), QIRMoveTo::applyMove(0.5f, b.x, b.y))));
}
}  // namespace

bool Clockwork_Swap::buildScene() {
    engine::Node* toy = toyLayer();
    const FigureTable* ship = ClockworkShip::look(swap_.fault);
    const int brokenRow = ClockworkShip::row(swap_.fault, swap_.broken);
    if (!toy || !ship || brokenRow < 0 || !ship->build(toy, figure_)) return false;
    broken_ = figure_[static_cast<size_t>(brokenRow)];
    drop_zone = addTarget(kToy, swap_.dropAt);
    fresh_ = add(kToy, ClockworkShip::picture(swap_.fresh), kTray.x, kTray.y);
    indicator_ = add(-1, kIndicator, swap_.indicatorAt.x, swap_.indicatorAt.y);
    tray_arrow = addArrow(kTrayArrow);
    target_arrow = add(kToy, kTrayArrow.file, swap_.targetArrowAt.x, swap_.targetArrowAt.y);
    if (!broken_ || !drop_zone || !fresh_ || !indicator_ || !tray_arrow || !target_arrow) return false;
    fresh_->setScale(meanFactor() * swap_.freshScale);
    item_home = fresh_->getPosition();
    bobIndicator(indicator_, swap_.indicatorAt);
    if (swap_.indicatorZ != 0) indicator_->setLocalZOrder(swap_.indicatorZ);
    bobDiagonally(target_arrow, swap_.targetArrowAt);
    target_arrow->setVisible(false);
    arrow1_ = tray_arrow;
    arrow2_ = target_arrow;
    return true;
}

void Clockwork_Swap::touchBegan() {
    if (hits(broken_)) {
        if (swap_.fallOutOfReach && drag_ == kFalling) return;
        QIRSound::playEffect(frame_.click);
        drag_ = kBrokenHeld;
        // Taken up again during a fall, the piece stays in hand: that fall never ends.
        broken_->stopAllActions();
        // The indicator goes for good at the first touch on the broken piece.
        indicator_->stopAllActions();
        indicator_->setVisible(false);
    } else if (hits(fresh_) && step_ != 2 && new_part_ready == 1) {
        fresh_->stopAllActions();  // no glide home carries it off from under the finger
        QIRSound::playEffect(frame_.click);
        drag_ = kNewHeld;
    }
}

void Clockwork_Swap::touchMoved() {
    if (drag_ == kNewHeld) {
        clickFirstMove();
        carry(fresh_);
        showDropArrow();
        if (reaches(fresh_, drop_zone)) snap();
    } else if (drag_ == kBrokenHeld) {
        carry(broken_);
        indicator_->stopAllActions();
        indicator_->setVisible(false);
    }
}

void Clockwork_Swap::snap() {
    fresh_->setScale(meanFactor());
    fresh_->stopAllActions();
    const engine::Vec2 to = SceneKit::window(swap_.snapTo);
    fresh_->runAction(QIRMoveTo::applyMove(swap_.snapSeconds, to.x, to.y));
    step_ = 2;
    drag_ = kIn;
    tray_arrow->setVisible(false);
    target_arrow->setVisible(false);
    for (const char* sound : swap_.snapSounds) QIRSound::playEffect(sound);
    sparkle(drop_zone);
    finish();
}

void Clockwork_Swap::touchEnded() {
    if (drag_ == kNewHeld) {
        click_played = 0;
        fresh_->stopAllActions();
        letGo(fresh_, item_home);  // it keeps its size
    } else if (drag_ == kBrokenHeld) {
        // No target: wherever it is let go, it falls straight down.
        const float y = SceneKit::window(0, swap_.fallTo).y;
        broken_->runAction(QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(kFallSeconds, broken_->getPositionX(), y),
                                                            QIRCallFunc::create(this, &Clockwork_Swap::Indication)));
        if (swap_.fallOutOfReach) drag_ = kFalling;
    }
}

void Clockwork_Swap::Indication() {
    tray_arrow->setVisible(true);
    drag_ = 0;
    new_part_ready = 1;
    broken_->setPosition(SceneKit::window(kFallenParked));
}

/*
 * Runs a two-part touch repair: the broken piece is pulled off, then the new one is dragged into
 * its place. buildScene() makes the sprites, and the touch handlers then branch on heldItem_,
 * which says what the finger has. A lift starts the broken piece's fall, whose last action calls
 * Indication(). Only that call sets new_part_ready, so the new piece ignores touches until a fall
 * has run to its end. snap() closes the repair by setting step_ to 2, after which the new piece
 * cannot be taken again.
 */
#include "Clockwork_Swap.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
constexpr int kToy = 0;
// Values of heldItem_, with 0 for nothing held. kFalling and kIn match no branch of touchMoved()
// or touchEnded(), so a touch in those states moves nothing.
constexpr int kNewHeld = 1;
constexpr int kBrokenHeld = 5;
constexpr int kFalling = 100;
constexpr int kIn = 1000;
constexpr DesignPoint kTray{382, 83};
constexpr DesignPoint kFallenParked{20000, 2000};
constexpr float kFallSeconds = 0.5f;
const char* const kIndicator = "Vr_Indicator.png";
const ClockworkArrow kTrayArrow{.file = GameAssets::kPickArrow,
                                .layer = kToy,
                                .at = {384, 200},
                                .first = {384, 190},
                                .second = {384, 210},
                                .shown = false};

// The indicator bobs 10 units up and down, resting 0.1 s at each end.
void bobIndicator(engine::Node* n, const DesignPoint& at) {
    // Only the first move covers 10 units, the later ones 20. With at.y = 100 the picture swings
    // between 110 and 90, and one round takes 0.3 + 0.1 + 0.3 + 0.1 = 0.8 s.
    const engine::Vec2 up = SceneKit::window(at.x, at.y + 10), down = SceneKit::window(at.x, at.y - 10);
    n->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applySequence(
        QIRMoveTo::applyMove(0.3f, up.x, up.y), QIRDelayTime::applyDelayTime(0.1f), QIRMoveTo::applyMove(0.3f, down.x, down.y),
        QIRDelayTime::applyDelayTime(0.1f), nullptr)));
}

// The target arrow bobs on a diagonal: to its point raised by 10 window units, then to 10 units
// left of it lowered by 10.
void bobDiagonally(engine::Node* n, const DesignPoint& at) {
    // The 10 up is added after the conversion and is not scaled, while the 10 to the left in b is
    // a design distance that SceneKit::window converts.
    const engine::Vec2 a = SceneKit::window(at) + engine::Vec2(0, 10);
    const engine::Vec2 b = SceneKit::window(at.x - 10, at.y) - engine::Vec2(0, 10);
    n->runAction(QIRRepeatForever::applyRepeatForever(
        QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(0.5f, a.x, a.y), QIRMoveTo::applyMove(0.5f, b.x, b.y))));
}
}  // namespace

bool Clockwork_Swap::buildScene() {
    engine::Node* toy = toyLayer();
    const FigureTable* ship = ClockworkShip::look(swap_look.fault);
    // A negative row is refused below, before the cast to size_t would turn it into a huge index.
    const int brokenRow = ClockworkShip::row(swap_look.fault, swap_look.broken);
    if (!toy || !ship || brokenRow < 0 || !ship->build(toy, figure_)) return false;
    broken_piece = figure_[static_cast<size_t>(brokenRow)];
    drop_zone = addTarget(kToy, swap_look.dropAt);
    new_piece = add(kToy, ClockworkShip::picture(swap_look.fresh), kTray.x, kTray.y);
    indicator_image = add(-1, kIndicator, swap_look.indicatorAt.x, swap_look.indicatorAt.y);
    tray_arrow = addArrow(kTrayArrow);
    target_arrow = add(kToy, kTrayArrow.file, swap_look.targetArrowAt.x, swap_look.targetArrowAt.y);
    if (!broken_piece || !drop_zone || !new_piece || !indicator_image || !tray_arrow || !target_arrow) return false;
    // With freshScale 0.5 the piece lies in the tray at half the size that snap() gives it.
    new_piece->setScale(meanFactor() * swap_look.freshScale);
    item_home = new_piece->getPosition();
    bobIndicator(indicator_image, swap_look.indicatorAt);
    if (swap_look.indicatorZ != 0) indicator_image->setLocalZOrder(swap_look.indicatorZ);
    bobDiagonally(target_arrow, swap_look.targetArrowAt);
    target_arrow->setVisible(false);
    arrow1_ = tray_arrow;
    arrow2_ = target_arrow;
    return true;
}

void Clockwork_Swap::touchBegan() {
    // The broken piece is tested first, so it wins where the two overlap. Once Indication() has
    // parked it far away, touches get through to the new piece.
    if (hits(broken_piece)) {
        if (swap_look.fallOutOfReach && heldItem_ == kFalling) return;
        QIRSound::playEffect(repairLook_.click);
        heldItem_ = kBrokenHeld;
        // Taken up again during a fall, the piece stays in hand: that fall never ends.
        broken_piece->stopAllActions();
        // The indicator goes for good at the first touch on the broken piece.
        indicator_image->stopAllActions();
        indicator_image->setVisible(false);
    } else if (hits(new_piece) && step_ != 2 && new_part_ready == 1) {
        new_piece->stopAllActions();  // no glide home carries it off from under the finger
        QIRSound::playEffect(repairLook_.click);
        heldItem_ = kNewHeld;
    }
}

void Clockwork_Swap::touchMoved() {
    if (heldItem_ == kNewHeld) {
        clickFirstMove();
        carry(new_piece);
        showDropArrow();
        // snap() changes heldItem_ to kIn, so the remaining moves of this touch and its lift do
        // nothing more.
        if (reaches(new_piece, drop_zone)) snap();
    } else if (heldItem_ == kBrokenHeld) {
        carry(broken_piece);
        indicator_image->stopAllActions();
        indicator_image->setVisible(false);
    }
}

void Clockwork_Swap::snap() {
    new_piece->setScale(meanFactor());
    new_piece->stopAllActions();
    const engine::Vec2 to = SceneKit::window(swap_look.snapTo);
    new_piece->runAction(QIRMoveTo::applyMove(swap_look.snapSeconds, to.x, to.y));
    step_ = 2;
    heldItem_ = kIn;
    tray_arrow->setVisible(false);
    target_arrow->setVisible(false);
    for (const char* sound : swap_look.snapSounds) QIRSound::playEffect(sound);
    sparkle(drop_zone);
    // Called as the move to snapTo starts; nothing here waits snapSeconds for it to end.
    finish();
}

void Clockwork_Swap::touchEnded() {
    if (heldItem_ == kNewHeld) {
        click_played = 0;
        new_piece->stopAllActions();
        letGo(new_piece, item_home);  // it keeps its size
    } else if (heldItem_ == kBrokenHeld) {
        // No target: wherever it is let go, it falls straight down.
        const float y = SceneKit::window(0, swap_look.fallTo).y;
        // The fall always takes 0.5 s, so a piece let go higher falls faster. Stopping this
        // sequence also drops its call to Indication(), which is what happens when the piece is
        // caught in mid-fall.
        broken_piece->runAction(QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(kFallSeconds, broken_piece->getPositionX(), y),
                                                            QIRCallFunc::create(this, &Clockwork_Swap::Indication)));
        // In this state touchBegan() refuses the piece until Indication() sets heldItem_ back to
        // 0.
        if (swap_look.fallOutOfReach) heldItem_ = kFalling;
    }
}

void Clockwork_Swap::Indication() {
    tray_arrow->setVisible(true);
    heldItem_ = 0;
    new_part_ready = 1;
    broken_piece->setPosition(SceneKit::window(kFallenParked));
}

/*
 * Runs the dent repair from the first touch to the finished ship. buildScene() sets out the ship,
 * the hammer, the drop target and two arrows, and the touch handlers then carry the hammer while
 * it is held and step_ is 1. Reaching the target calls strike(), which moves step_ to 2 and so
 * ends the dragging. From there timed actions take over, and the dent's sequence calls
 * Hammer_Hide() as its last step to close the repair.
 */
#include "Key_Specship_Hammer.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
constexpr int kToy = 0;
constexpr int kHeld = 1;
const char* const kHammer = "Vr_Specship_hammer.png";
constexpr DesignPoint kTray{382, 73};
constexpr float kInTray = 0.5f;  // times the mean factor; the hit doubles it
constexpr int kHammerZ = 20;
const char* const kHammering = "Hammering.mp3";
const char* const kDoneVoice = "Wow its like new again.m4a";
constexpr DesignPoint kDentParked{10000, 10000};
// These go to setPosition() as they are, whereas kDentParked is a design point and passes through
// SceneKit::window() first.
constexpr float kHammerParked[] = {20000000, 2000000};  // window units
constexpr DesignPoint kOnDent{25, 14};  // above right of the dent, both by the y factor
const ClockworkArrow kTrayArrow{.file = GameAssets::kPickArrow,
                                .layer = kToy,
                                .at = {384, 200},
                                .first = {384, 190},
                                .second = {384, 210},
                                .z = 15};
constexpr DesignPoint kDentArrow{244, 254};
}  // namespace

const ClockworkFrameLook& Key_Specship_Hammer::frameLook() {
    static const ClockworkFrameLook look{
        .glue = false, .opening = "Remove the dents please.m4a", .later = {"Fix it all with hammer.m4a"}};
    return look;
}

bool Key_Specship_Hammer::buildScene() {
    engine::Node* toy = toyLayer();
    const FigureTable* ship = ClockworkShip::look(ClockworkShip::kDent);
    std::vector<QIRImage*> hammer;
    FigureOptions options;
    // The hammer is built with the ship as an extra picture ahead of the Cut row. Its sprite comes
    // back through the separate hammer list, which must be checked for being empty before
    // hammer[0] is read.
    options.extras = {{.file = kHammer,
                       .x = kTray.x,
                       .y = kTray.y,
                       .beforeRow = ClockworkShip::row(ClockworkShip::kDent, ClockworkShip::Cut)}};
    options.extraSprites = &hammer;
    if (!toy || !ship || !ship->build(toy, figure_, options) || hammer.empty()) return false;
    dent_image = figure_[static_cast<size_t>(ClockworkShip::row(ClockworkShip::kDent, ClockworkShip::Dent))];
    hammer_image = hammer[0];
    hammer_image->setScale(meanFactor() * kInTray);
    hammer_image->setLocalZOrder(kHammerZ);
    // Read once the hammer stands in the tray, because touchEnded() sends it back to this point.
    item_home = hammer_image->getPosition();
    drop_zone = addTarget(kToy, {260, 195});  // over the dent
    arrow1_ = addArrow(kTrayArrow);
    arrow2_ = add(kToy, kTrayArrow.file, kDentArrow.x, kDentArrow.y);
    if (!dent_image || !drop_zone || !arrow1_ || !arrow2_) return false;
    arrow2_->applyFlipX(true);
    // It bobs 10 window units above and below its place.
    const engine::Vec2 at = arrow2_->getPosition();
    // Both ends are absolute heights worked out from one reading of the position, so the arrow
    // can't drift: the first leg covers 10 units and each later one 20.
    arrow2_->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
        QIRMoveTo::applyMove(0.5f, at.x, at.y + 10), QIRMoveTo::applyMove(0.5f, at.x, at.y - 10))));
    arrow2_->setVisible(false);
    return true;
}

void Key_Specship_Hammer::touchBegan() {
    if (!hits(hammer_image)) return;
    // Taken again while it glides home, it stays in hand.
    if (step_ == 1) hammer_image->stopAllActions();
    QIRSound::playEffect(repairLook_.click);
    heldItem_ = kHeld;
}

void Key_Specship_Hammer::touchMoved() {
    // Once strike() has set step_ to 2, further moves of the same drag neither pull the hammer off
    // the dent nor strike again.
    if (heldItem_ != kHeld || step_ != 1) return;
    clickFirstMove();
    showDropArrow();
    carry(hammer_image);
    if (reaches(hammer_image, drop_zone)) strike();
}

// The hammer goes onto the dent and strikes twice while the dent fades.
void Key_Specship_Hammer::strike() {
    // The loop runs until it is stopped by its id, so the flag keeps a second one from starting
    // and overwriting that id.
    if (hammer_sound_on == 0) {
        hammer_sound_id = QIRSound::playEffect(kHammering, true);
        hammer_sound_on = 1;
    }
    hammer_image->setScale(meanFactor());
    arrow1_->setVisible(false);
    arrow2_->setVisible(false);
    step_ = 2;
    const engine::Vec2 onDent = dent_image->getPosition() + engine::Vec2(kOnDent.x, kOnDent.y) * yFactor();
    // The angles are absolute. One swing takes 0.2 s, so the 0.5 s approach and two swings end at
    // 0.9 s, just before Hammer_Hide() at 1 s.
    auto* swing = QIRSequence::applyWithTwoActions(QIRRotateTo::applyRotate(0.1f, static_cast<float>(swing_down)),
                                                   QIRRotateTo::applyRotate(0.1f, static_cast<float>(swing_up)));
    hammer_image->runAction(QIRSequence::applyWithTwoActions(QIRMoveTo::applyMove(0.5f, onDent.x, onDent.y),
                                                             QIRRepeat::applyRepeat(swing, 2)));
    const engine::Vec2 parked = SceneKit::window(kDentParked);
    // The delay equals the hammer's 0.5 s approach, so the fade starts as the hammer arrives. The
    // closing nullptr ends the argument list.
    dent_image->runAction(QIRSequence::applySequence(QIRDelayTime::applyDelayTime(0.5f), QIRFadeOut::applyFadeOut(0.5f),
                                                     engine::Place::create(parked),
                                                     QIRCallFunc::create(this, &Key_Specship_Hammer::Hammer_Hide), nullptr));
}

void Key_Specship_Hammer::touchEnded() {
    // Lifting the finger during the strike must change nothing: stopping the hammer's actions here
    // would cut off the blows and send it home.
    if (heldItem_ != kHeld || step_ == 2) return;
    click_played = 0;
    hammer_image->stopAllActions();
    letGo(hammer_image, item_home);
}

void Key_Specship_Hammer::Hammer_Hide() {
    hammer_sound_on = 0;
    QIRSound::stopEffect(hammer_sound_id);
    hammer_image->setVisible(false);
    hammer_image->stopAllActions();
    hammer_image->setPosition(kHammerParked[0], kHammerParked[1]);
    finish();
    QIRSound::playEffect(kDoneVoice);
    sparkle(drop_zone);
}

/*
 * Runs a two-round drag-and-choose repair driven by a few numbers. The inherited step counter says
 * which spot is due, one word says which sticker is under the finger, and another says which has
 * landed and waits for a tap. A touch on the button shows a sticker, dragging it onto its target
 * opens the chooser, and picking or cancelling closes it. A tap on the landed sticker then pushes
 * the close-up and moves the step on. The look must outlive the scene, since only a reference to
 * it is kept.
 */
#include "Taddy_Stiker.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "Stichise_Zoom_Stiker.h"
#include "engine/director.h"
#include "engine/log.h"

SettingButton* setting_btn_new = nullptr;

namespace {
constexpr int kTrayLayer = 0, kTeddyLayer = 1, kWorkLayer = 2, kChooserLayer = 3;
constexpr int kLanded = 100;
// Placed word after the tap: it matches no spot, so a second tap cannot push the close-up again.
constexpr int kTapped = 100;
constexpr const char* kClick = GameAssets::kClick;
constexpr const char* kFirstSticker = "Sticker_1.png";

std::string stickerFile(int number) { return engine::format("Sticker_%d.png", number); }
}  // namespace

const TaddyStikerLook& Taddy_Stiker::bearLook() {
    static const TaddyStikerLook look = [] {
        TaddyStikerLook l;
        l.frame.body = &Taddy_Body::bear();
        l.frame.settingsZ = 50;
        l.frame.settingsGlobal = &setting_btn_new;
        l.frame.voices = {{"Please help me.m4a"}};
        l.frame.layers = 4;
        l.frame.trayLayer = kTrayLayer;
        l.frame.bodyLayer = kTeddyLayer;
        l.frame.arrowLayer = kWorkLayer;
        l.frame.cupboard = true;
        l.frame.trays = {384};
        l.frame.arrow1 = {.at = {389, 191}, .first = {389, 181}, .second = {389, 191}};
        l.frame.arrow2 = {.at = {380, 760}, .first = {370, 760}, .second = {390, 760}};
        l.frame.stickerRepair = true;
        l.workLayer = kWorkLayer;
        l.chooserLayer = kChooserLayer;
        l.button = {"Button_sticker.png", 407, 85};
        // The target only decides when a sticker has arrived; it then glides to the tuft's own
        // place, so spot 1 is tested at (298, 761) but settles at (291, 761).
        l.spots = {{{{"Stiker_Cotton_1.png", 291, 761}, 0.8f, {298, 761}, &stiker_1, "SUCUESS TADDY STICKER"},
                    {{"Stiker_Cotton_1.png", 367, 313}, 0.6f, {367, 323}, &stiker_2, "SUCUESS TADDY STICKER 2"}}};
        l.secondArrowFirst = {280, 308};
        l.secondArrowSecond = {300, 308};
        l.chooserBackground = {"Zoom_View_BG.png", 384, 512};
        l.chooserFrame = {"Sticker_Selaction_View.png", 384, 480};
        l.cancel = {"Cancel_Button.png", 695, 898};
        l.choices = {{{172, 740}, {579, 190}, {304, 187}, {442, 188}, {165, 183}, {574, 329}, {443, 329},
                      {307, 327}, {169, 324}, {583, 459}, {443, 465}, {309, 464}, {171, 465}, {580, 604},
                      {443, 607}, {306, 603}, {173, 605}, {578, 744}, {442, 743}, {305, 746}}};
        return l;
    }();
    return look;
}

// ---- set-up ----

bool Taddy_Stiker::buildScene() {
    chooserLayer_ = dynamic_cast<engine::Layer*>(layer(sticker_.chooserLayer));
    if (!chooserLayer_ || !buildChooser()) return false;
    chooserLayer_->setScale(0);  // closed until a sticker lands
    const int work = sticker_.workLayer;
    button_ = add(work, sticker_.button);
    for (int i = 0; i < 2; ++i) tufts_[i] = add(work, sticker_.spots[i].tuft, sticker_.spots[i].tuftScale);
    for (int i = 0; i < 2; ++i) targets_[i] = addTarget(work, sticker_.spots[i].target);
    for (int i = 0; i < 2; ++i) stickers_[i] = add(work, kFirstSticker, sticker_.button.x, sticker_.button.y);
    for (int i = 0; i < 2; ++i) {
        if (!tufts_[i] || !targets_[i] || !stickers_[i]) return false;
        stickers_[i]->setVisible(false);
    }
    home_ = SceneKit::window(sticker_.button.x, sticker_.button.y);
    return button_ != nullptr;
}

bool Taddy_Stiker::buildChooser() {
    if (!add(sticker_.chooserLayer, sticker_.chooserBackground) || !add(sticker_.chooserLayer, sticker_.chooserFrame))
        return false;
    cancelItem_ = QIRButtonImage::imageAdd(sticker_.cancel.file, sticker_.cancel.file, this, &Taddy_Stiker::CancelAction);
    cancelMenu_ = addChoice(chooserLayer_, cancelItem_, {sticker_.cancel.x, sticker_.cancel.y});
    if (!cancelMenu_) return false;
    const engine::Size window = engine::Director::instance().getWinSize();
    // With the flag off every window pulses; with it on, a 768 by 1024 window does and a 768 by
    // 1025 one does not.
    const bool pulses = !sticker_.choicesPulseAtBoardSizeOnly || (window.width == 768 && window.height == 1024);
    for (int n = 1; n <= 20; ++n) {
        const std::string file = stickerFile(n);
        QIRButtonImage* item = QIRButtonImage::imageAdd(file, file, this, &Taddy_Stiker::Sticker_Selectin_Fun);
        QIRButton* menu = addChoice(chooserLayer_, item, sticker_.choices[n - 1], sticker_.choicesStretched, pulses);
        if (!menu) return false;
        // The tag carries the sticker number back to Sticker_Selectin_Fun.
        item->applyTag(n);
        choiceItems_.push_back(item);
        choiceMenus_.push_back(menu);
    }
    return true;
}

// A null item gives a null menu, so the callers' one check on the menu also covers a picture
// button that could not be made.
QIRButton* Taddy_Stiker::addChoice(engine::Node* parent, QIRButtonImage* item, const TaddyPoint& at, bool stretched,
                                   bool pulses) {
    if (!item) return nullptr;
    if (stretched) {
        item->applyScaleX(xFactor());
        item->applyScaleY(yFactor());
    } else {
        item->applyScale(meanFactor());
    }
    const engine::Vec2 p = SceneKit::window(at);
    QIRButton* menu = QIRButton::btnAdd(item, parent, p.x, p.y, nullptr);
    if (menu && pulses) pulse(item);
    return menu;
}

// One beat lasts a second: with a mean factor of 2 the button grows to 2.1 in half a second, then
// returns to 2.
void Taddy_Stiker::pulse(engine::Node* button) const {
    auto* grow = QIRScaleTo::applyScale(0.5f, 1.05f * meanFactor());
    auto* shrink = QIRScaleTo::applyScale(0.5f, meanFactor());
    button->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(grow, shrink)));
}

// ---- touches ----

bool Taddy_Stiker::xtTouchesBegan(engine::Touch* touch, engine::Event* event) {
    // While the chooser is open only its buttons answer.
    if (chooserOpen_) return false;
    return Taddy_Frame::xtTouchesBegan(touch, event);
}

// Taking comes before tapping: a tap puts the button back and moves the step on, so in the other
// order one touch could do both where sticker and button overlap.
void Taddy_Stiker::touchBegan() {
    takeSticker();
    tapPlacedSticker(1);
    tapPlacedSticker(2);
}

void Taddy_Stiker::takeSticker() {
    if ((step_ != 1 && step_ != 2) || !touching(button_, false)) return;
    const int spot = step_;
    QIRSound::playEffect(kClick);
    // The numbers match the sticker shown from the moment it is taken, even if no choice follows.
    Stiker_Globel = 1;
    // A missed sticker can be taken again, but its picture changes only after landing, so 1 still
    // matches Sticker_1.png here.
    if (HandOver* chosen = sticker_.spots[spot - 1].chosen) *chosen = 1;
    heldItem_ = spot;
    button_->setVisible(false);
    QIRImage* held = stickers_[spot - 1];
    held->stopAllActions();  // an earlier glide home must not hide it again
    held->setPosition(home_);
    held->setVisible(true);
    if (spot == 2 && arrow2_) {
        arrow2_->stopAllActions();
        if (sticker_.secondArrowJumps) arrow2_->setPosition(SceneKit::window(sticker_.secondArrowAt));
        arrow2_->applyFlipX(true);
        SceneKit::bob(arrow2_, sticker_.secondArrowFirst, sticker_.secondArrowSecond);
    }
    showDropArrow();
}

void Taddy_Stiker::tapPlacedSticker(int spot) {
    if (placed_ != spot || !touching(stickers_[spot - 1], false)) return;
    QIRSound::playEffect(kClick);
    placed_ = kTapped;
    engine::log("%s", sticker_.spots[spot - 1].successLog);
    SceneKit::pushInProgress(Stichise_Zoom_Stiker::scene());
    button_->setVisible(true);
    button_->setPosition(home_);
    // Step 2 lets the second sticker be taken; step 3 matches nothing in takeSticker, so the
    // button shows again but gives out no more stickers.
    step_ = spot + 1;
    if (spot == 1) {
        showPickArrow();
    } else {
        if (arrow1_) arrow1_->setVisible(false);
        if (arrow2_) arrow2_->setVisible(false);
    }
}

void Taddy_Stiker::touchMoved() {
    if (heldItem_ != 1 && heldItem_ != 2) return;
    const int spot = heldItem_;
    carry(stickers_[spot - 1]);
    if (reaches(stickers_[spot - 1], targets_[spot - 1])) land(spot);
}

// Called from a move, with the finger still down. Changing the held word at once keeps the next
// move from landing the sticker again and the lift from sending it home.
void Taddy_Stiker::land(int spot) {
    const engine::Vec2 at = tufts_[spot - 1]->getPosition();
    stickers_[spot - 1]->runAction(QIRMoveTo::applyMove(0.2f, at.x, at.y));
    heldItem_ = kLanded;
    placed_ = spot;
    Show_Menu_Stiker();
    button_->setPosition(500000, 500000);
}

// Let go short of the target: the step is unchanged, so the same spot is tried again once hideBtn
// has swapped the sticker for the button.
void Taddy_Stiker::touchEnded() {
    if (heldItem_ != 1 && heldItem_ != 2) return;
    QIRImage* held = stickers_[heldItem_ - 1];
    heldItem_ = 0;
    held->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(0.5f, home_.x, home_.y),
                                               QIRCallFunc::create(this, &Taddy_Stiker::hideBtn), nullptr));
}

// Runs when the half-second glide home ends; the step has not moved since the sticker was taken,
// so it still tells which one to hide.
void Taddy_Stiker::hideBtn() {
    showPickArrow();
    stickers_[step_ == 1 ? 0 : 1]->setVisible(false);
    button_->setVisible(true);
}

// ---- the chooser ----

void Taddy_Stiker::Show_Menu_Stiker() {
    const TaddyPoint& away = sticker_.settingsAway;
    if (settings_) settings_->setPosition(away.x * xFactor(), away.y * (sticker_.settingsAwayScalesY ? yFactor() : 1));
    QIRSound::playEffect("Stickers popup.m4a");
    QIRSound::playEffect("use sticker to get it done.m4a");
    chooserLayer_->runAction(QIRScaleTo::applyScale(0.5f, 1));
    setTouchEnabled(false);
    chooserOpen_ = true;
}

void Taddy_Stiker::Sticker_Selectin_Fun(engine::Ref* button) {
    auto* item = dynamic_cast<engine::Node*>(button);
    if (!chooserOpen_ || !item) return;
    QIRSound::playEffect(kClick);
    const int n = item->getTag();
    Stiker_Globel = n;
    // The step moves on only when the placed sticker is tapped, so here it still names the spot
    // just filled.
    if (step_ == 1 || step_ == 2) {
        stickers_[step_ - 1]->imageChange(stickerFile(n));
        if (HandOver* chosen = sticker_.spots[step_ - 1].chosen) *chosen = n;
    }
    closeChooser();
}

// Cancelling does not take the sticker off: it stays on the spot with picture 1 and the number 1
// set when it was taken.
void Taddy_Stiker::CancelAction(engine::Ref*) {
    if (!chooserOpen_) return;
    QIRSound::playEffect(kClick);
    closeChooser();
}

void Taddy_Stiker::closeChooser() {
    if (settings_) settings_->setPosition(SceneKit::window(50, 0));
    chooserLayer_->runAction(QIRScaleTo::applyScale(0.5f, 0));
    setTouchEnabled(true);
    // The choice and cancel handlers test this flag, so a second press while the chooser shrinks
    // is ignored.
    chooserOpen_ = false;
}

/*
 * Runs a gear button that opens and closes a fan of sound, level, home and share buttons. init()
 * builds each button at a far parking place, and a tap on the gear then sends the fan's buttons in
 * or out according to isOpen. That flag flips as soon as a flight starts, so a tap in mid-flight
 * turns the fan round. Touches follow later, by one-shot timers that outlast the flights. The
 * sound button flips the shared music switch, from which both volumes and its picture are set.
 */
#include "SettingButton.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "Navigation.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
const char* const kSoundOn = "setting_sound_on.png";
const char* const kSoundOff = "setting_sound_off.png";
const char* const kLevel = GameAssets::kLevelButton;
const char* const kHome = "Vr_Setting_home.png";
const char* const kShare = "Vr_Setting_share.png";
const char* const kGear = "Vr_setting.png";
const char* const kClick = GameAssets::kClick;
constexpr float kParked = 1e10f;   // design units: far outside any window
constexpr float kSquash = 0.3f;    // seconds per squash step
constexpr float kFanMove = 1.0f;   // seconds for a button to fly in or out
// Must exceed the longest wait plus the flight: 0.2 + 1.0 = 1.2 s, which leaves 0.1 s to spare.
constexpr float kFanSettle = 1.3f; // seconds until the fan's buttons take touches again

// A design point of the fan, stretched on both axes.
Vec2 fanPoint(float x, float y) { return SceneKit::window(x, y + static_cast<float>(I5_Height)); }

// Moves add up tick by tick, and a float far out at the parking place (1e10) is too coarse to
// land a button on its spot that way; so every flight ends by placing it exactly there.
void flyOut(engine::Node* menu, float wait) {
    const Vec2 gear = fanPoint(555, 850);
    auto* move = QIRMoveTo::applyMove(kFanMove, gear.x, gear.y);
    // Hiding comes last so the flight is seen; Place has by then left the button exactly on the
    // gear point, where the next opening starts.
    menu->runAction(QIRSequence::applySequence(QIRDelayTime::applyDelayTime(wait), QIREaseBackIn::applyAction(move),
                                               engine::Place::create(gear), QIRHide::create(), nullptr));
}

void flyIn(engine::Node* menu, float wait, const Vec2& to) {
    auto* move = QIRMoveTo::applyMove(kFanMove, to.x, to.y);
    // The button is shown only after its wait, so buttons with different waits appear one after
    // another. The back ease overshoots the target and then settles on it.
    menu->runAction(QIRSequence::applySequence(QIRDelayTime::applyDelayTime(wait), QIRShow::create(),
                                               QIREaseBackOut::applyAction(move), engine::Place::create(to),
                                               nullptr));
}
}  // namespace

SettingButton* SettingButton::create() { return engine::makeAutoreleased<SettingButton>(); }

engine::Scene* SettingButton::scene() { return SceneKit::sceneOf<SettingButton>(); }

// The listener's callback captures this object, so it is taken off the dispatcher before the
// object goes. The release pairs with the retain in init(); the pointer is still null if init()
// gave up earlier.
SettingButton::~SettingButton() {
    if (keyListener) {
        engine::Director::instance().eventDispatcher().removeListener(keyListener);
        engine::safeRelease(keyListener);
    }
}

// A missing image gives a null menu, which is why later code checks each pointer. The picture
// takes one mean factor and so keeps its proportions, while the position is scaled separately on
// each axis.
QIRButton* SettingButton::parkedMenu(QIRButtonImage* item) {
    if (!item) return nullptr;
    item->applyScale(meanFactor());
    return QIRButton::btnAdd(item, this, kParked * xFactor(), kParked * yFactor(), nullptr);
}

bool SettingButton::init() {
    if (!engine::Layer::init()) return false;
    soundItem = QIRButtonImage::imageAdd(kSoundOn, kSoundOn, this, &SettingButton::SoundAction);
    soundMenu = parkedMenu(soundItem);
    levelItem = QIRButtonImage::imageAdd(kLevel, kLevel, this, &SettingButton::LevelAction);
    levelMenu = parkedMenu(levelItem);
    homeItem = QIRButtonImage::imageAdd(kHome, kHome, this, &SettingButton::HomeAction);
    homeMenu = parkedMenu(homeItem);
    shareItem = QIRButtonImage::imageAdd(kShare, kShare, this, &SettingButton::ShareAction);
    shareMenu = parkedMenu(shareItem);
    gearItem = QIRButtonImage::imageAdd(kGear, kGear, this, &SettingButton::SettingAction);
    gearMenu = parkedMenu(gearItem);
    for (QIRButton* m : {soundMenu, levelMenu, homeMenu, shareMenu})
        if (m) m->setVisible(false);
    if (gearMenu) gearMenu->setLocalZOrder(20);

    // Needs soundItem to exist already: it brings the volumes and the button's picture into line
    // with the switch as it stands when the layer is built.
    applyVolumes();

    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    if (!keys) return false;
    engine::assignRetained(keyListener, keys);
    keyListener->onKeyReleased = [this](int key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(keyListener, this);
    return true;
}

// Both volumes follow the music switch; the effects switch is not consulted.
void SettingButton::applyVolumes() {
    const bool on = music == 1;
    engine::Audio::instance().setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    engine::Audio::instance().setEffectsVolume(on ? 1.0f : 0.0f);
    if (soundItem) soundItem->changeNormalImage(on ? kSoundOn : kSoundOff);
}

void SettingButton::onKeyReleased(int, engine::Event*) {
    // However many handlers answer the key, the chooser is built once and the effects stop once.
    Navigation::leaveForChooser();
}

// ---- the parked fan ----

void SettingButton::SoundAction(engine::Ref*) {
    QIRSound::playEffect(kClick);
    QIRActionEffects::QIREntryAction(soundItem, kSquash, ActionEffectsSquash);
    // Only 0 and 1 are flipped; another value stays as it is, and applyVolumes() treats it as off.
    if (music == 1) music = 0;
    else if (music == 0) music = 1;
    applyVolumes();
}

void SettingButton::LevelAction(engine::Ref*) {
    Navigation::leaveForChooser();
    QIRSound::playEffect(kClick);
    QIRActionEffects::QIREntryAction(levelItem, kSquash, ActionEffectsSquash);
}

void SettingButton::HomeAction(engine::Ref*) {
    // Effects are stopped before the click is played; the other way round the click itself would
    // be cut off.
    QIRSound::stopAllEffects();
    QIRSound::playEffect(kClick);
    QIRActionEffects::QIREntryAction(homeItem, kSquash, ActionEffectsSquash);
    Navigation::goHome();
}

void SettingButton::ShareAction(engine::Ref*) {}

void SettingButton::SettingAction(engine::Ref*) {
    engine::log("SettingSettingSettingSettingSettingSettingSettingSettingSettingSetting");
    QIRSound::playEffect(kClick);
    if (gearItem) {
        gearItem->stopAllActions();
        QIRActionEffects::QIREntryAction(gearItem, kSquash, ActionEffectsSquash);
    }
    // Drops flights still running or waiting. Otherwise an old move would pull against the new
    // one, and the hide at the end of an unfinished closing could make a reopened button vanish.
    for (engine::Node* n : {static_cast<engine::Node*>(soundItem), static_cast<engine::Node*>(levelItem),
                            static_cast<engine::Node*>(homeItem), static_cast<engine::Node*>(shareItem),
                            static_cast<engine::Node*>(soundMenu), static_cast<engine::Node*>(levelMenu),
                            static_cast<engine::Node*>(homeMenu), static_cast<engine::Node*>(shareMenu)})
        if (n) n->stopAllActions();
    if (isOpen) closeFan();
    else openFan();
    if (gearMenu) gearMenu->setVisible(true);
}

// Sends the buttons back to the gear, sound last, and refuses their touches at once instead of
// when they land.
void SettingButton::closeFan() {
    const float waits[4] = {0.2f, 0.1f, 0.0f, 0.0f};
    QIRButton* menus[4] = {soundMenu, levelMenu, homeMenu, shareMenu};
    for (int i = 0; i < 4; ++i) {
        if (!menus[i]) continue;
        flyOut(menus[i], waits[i]);
        menus[i]->setTouchEnabled(false);
    }
    // Cancelling first restarts the full 1.3 s, so quick repeated taps leave one pending call of
    // this timer.
    unscheduleMember(&SettingButton::SettingDisable);
    scheduleOnceMember(&SettingButton::SettingDisable, kFanSettle);
    isOpen = false;
}

void SettingButton::openFan() {
    const engine::Size win = engine::Director::instance().getWinSize();
    // Only an exact 768 by 1024 window counts as the board. There the level button, for example,
    // lands at x 460 instead of 410.
    const bool board = win.width == 768 && win.height == 1024;
    if (levelMenu) flyIn(levelMenu, 0.1f, board ? fanPoint(460, 850) : fanPoint(410, 850));
    if (homeMenu) flyIn(homeMenu, 0.2f, board ? fanPoint(335, 850) : fanPoint(270, 850));
    if (soundMenu) flyIn(soundMenu, 0.1f, board ? fanPoint(585, 715) : fanPoint(555, 715));
    // On the board's own window size the share button stays where it is.
    if (shareMenu && !board) flyIn(shareMenu, 0.2f, fanPoint(555, 585));
    // Buttons switched off by an earlier closing stay deaf until this timer fires, after the last
    // of them has landed.
    unscheduleMember(&SettingButton::SettingEnable);
    scheduleOnceMember(&SettingButton::SettingEnable, kFanSettle);
    isOpen = true;
}

void SettingButton::SettingEnable(float) {
    for (QIRButton* m : {gearMenu, soundMenu, levelMenu, homeMenu})
        if (m) m->setTouchEnabled(true);
}

// Repeats the switching off because an earlier opening's timer may have fired in between. Open at
// 0 s and close at 0.5 s: SettingEnable runs at 1.3 s, this at 1.8 s, and the later tap wins.
void SettingButton::SettingDisable(float) {
    if (gearMenu) gearMenu->setTouchEnabled(true);
    for (QIRButton* m : {soundMenu, levelMenu, homeMenu, shareMenu})
        if (m) m->setTouchEnabled(false);
}

// Leaves isOpen alone, so SettingShow() can tell whether the fan was out.
void SettingButton::SettingHide() {
    for (QIRButton* m : {gearMenu, soundMenu, levelMenu, homeMenu, shareMenu})
        if (m) m->setVisible(false);
}

void SettingButton::SettingShow() {
    if (gearMenu) gearMenu->setVisible(true);
    // With the fan closed, its buttons lie hidden at the gear or the parking place, so only the
    // gear comes back.
    if (!isOpen) return;
    for (QIRButton* m : {soundMenu, levelMenu, homeMenu})
        if (m) m->setVisible(true);
}

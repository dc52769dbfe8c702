/*
 * Shows a modal panel with a message and two buttons, either a yes/no question or a well-done
 * notice, depending on the kind. init builds the picture and then connects touches, the key
 * listener and the per-frame update. A touch is matched against the two stored buttons and runs
 * the member function kept with the one it hits. The update follows the small ad and lifts the
 * panel while one is loaded.
 */
#include "ExitPopup.h"

#include "GameGlobals.h"
#include "GoogleAnalytics.h"
#include "Navigation.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "TextSprite.h"
#include "demoClass.h"
#include "engine/audio.h"
#include "engine/director.h"

namespace {
const char* const kPanel = "EP_Panel.png";
const char* const kYes = "EP_Yes.png";
const char* const kNo = "EP_No.png";
const char* const kLevel = "EP_Level.png";
const char* const kReplay = "EP_Replay.png";
const char* const kFont = "bubble_sharp.ttf";
const char* const kStartOverText = "Are you sure to start over? All changes will be Lost";
const char* const kQuitText = "Are you sure you want to quit?";
const char* const kWellDoneText = "Well done!";
const char* const kButtonSound = "otherbutton.mp3";

constexpr float kTextSize = 24;       // design units, times the mean factor
constexpr float kTextAbove = 70;      // the message above the panel's centre
constexpr float kButtonsBelow = 80;   // the buttons below it
constexpr float kButtonSpread = 120;  // each button's distance from the middle
constexpr float kAdRoom = 120;        // how far everything moves up while an ad shows
}  // namespace

ExitPopup* ExitPopup::create(Kind kind) { return engine::makeAutoreleased<ExitPopup>(kind); }

engine::Scene* ExitPopup::scene(Kind kind) { return SceneKit::sceneWith(create(kind)); }

ExitPopup::~ExitPopup() = default;

bool ExitPopup::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen(kScreenName);
    build();

    auto& dispatcher = engine::Director::instance().eventDispatcher();
    keyListener = SceneKit::listenForKeys(this);
    // Keys stay off for the first 2 s, until the scheduled EnableKeys turns them on.
    keyListener->setEnabled(false);
    scheduleOnceMember(&ExitPopup::EnableKeys, 2.0f);

    // The backdrop is modal: every touch stops here, and only the buttons act on it.
    auto* touches = engine::TouchOneByOneListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return touchBegan(t); };
    dispatcher.addWithSceneGraphPriority(touches, this);
    scheduleUpdate();
    return true;
}

void ExitPopup::build() {
    engine::Size win = engine::Director::instance().getWinSize();
    const float m = meanFactor();
    backdrop = QIRLayer::layerAdd(this, 0, 0, 0, 160);
    // Panel, message and buttons hang on this one node, so they can move up together for the ad
    // while the backdrop stays in place.
    content = engine::Node::create();
    addChild(content);
    panel = QIRImage::imageAdd(content, kPanel, win.width / 2, win.height / 2);
    panel->applyScale(m);

    // A portrait window asks about starting over and a landscape one about quitting. onYes makes
    // the same width and height test, and the two must agree or the button would not do what the
    // text says.
    const char* text = kind == Kind::WellDone ? kWellDoneText : (win.width < win.height ? kStartOverText : kQuitText);
    message = TextSprite::create(text, kFont, kTextSize * m);
    // Without a text sprite the panel and its buttons still work.
    if (message) {
        message->setPosition(win.width / 2, win.height / 2 + kTextAbove * m);
        content->addChild(message);
    }
    if (kind == Kind::WellDone) {
        addButton(0, kLevel, -kButtonSpread, &ExitPopup::onLevel);
        addButton(1, kReplay, kButtonSpread, &ExitPopup::onReplay);
    } else {
        addButton(0, kYes, -kButtonSpread, &ExitPopup::onYes);
        addButton(1, kNo, kButtonSpread, &ExitPopup::onNo);
    }
}

void ExitPopup::addButton(int index, const char* picture, float dx, void (ExitPopup::*action)()) {
    engine::Size win = engine::Director::instance().getWinSize();
    const float m = meanFactor();
    // The offsets are scaled by the mean factor: at 0.5 a spread of 120 puts the button 60 units
    // from the middle and 40 below it.
    QIRImage* s = QIRImage::imageAdd(content, picture, win.width / 2 + dx * m, win.height / 2 - kButtonsBelow * m);
    s->applyScale(m);
    buttons[index] = {s, action};
}

bool ExitPopup::touchBegan(engine::Touch* touch) {
    engine::Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    // The buttons' boxes are in the content node's coordinates, so the touch is converted to them;
    // this keeps the hits right while the content is raised.
    engine::Vec2 p = content->convertToNodeSpace(gl);
    for (const Button& b : buttons) {
        if (!b.sprite || !b.sprite->getBoundingBox().containsPoint(p)) continue;
        engine::Audio::instance().playEffect(kButtonSound);
        // A button may take the pop-up away; it stays alive until this touch is done.
        retain();
        // Balances the retain above later on, once the action has returned, so the object is not
        // kept for good.
        autorelease();
        (this->*b.action)();
        // One touch runs one action at most, even if the boxes overlap.
        break;
    }
    // Claims the touch whether or not a button was hit; with swallowing on, nothing beneath
    // receives it.
    return true;
}

void ExitPopup::update(float) {
    const bool loaded = demoClass::Is_Small_Ad_Loaded();
    // Runs every frame but acts only when the ad's state changes, so showing and hiding are each
    // asked for once per change.
    if (loaded == adShown) return;
    adShown = loaded;
    if (loaded) demoClass::Show_Small_Ad();
    else demoClass::Hide_Small_Ad();
    // An absolute position, not a step, so repeated changes cannot add up; without an ad the
    // content returns to 0.
    content->setPositionY(loaded ? kAdRoom * yFactor() : 0);
}

void ExitPopup::onKeyReleased(int, engine::Event*) {}

void ExitPopup::EnableKeys(float) { keyListener->setEnabled(true); }

void ExitPopup::onYes() {
    engine::Size win = engine::Director::instance().getWinSize();
    if (win.width < win.height) Navigation::goHome();
    else engine::Director::instance().end();
}

void ExitPopup::onNo() {
    // The update stops once the pop-up is removed, so the ad has to be hidden here.
    if (adShown) demoClass::Hide_Small_Ad();
    removeFromParent();
}

void ExitPopup::onLevel() { Navigation::leaveForChooser(); }

void ExitPopup::onReplay() { engine::Director::instance().replaceScene(scene(Kind::WellDone)); }

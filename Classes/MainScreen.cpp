/*
 * Runs a screen that adds no pictures: init reports the screen name, hides the promotion pieces
 * and sets up one key listener and one touch listener. Touch events come back to this object,
 * which keeps the newest position in touchPoint. The enable and disable methods use the listener
 * pointers directly, so init must have run before them.
 */
#include "MainScreen.h"

#include "GoogleAnalytics.h"
#include "SceneKit.h"
#include "demoClass.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {
const char* const kTapSound = "Other button.mp3";
const char* const kTouchLog = "Vec2(POSX*%.0f,POSY*%.0f)";
}  // namespace

MainScreen* MainScreen::create() { return engine::makeAutoreleased<MainScreen>(); }

engine::Scene* MainScreen::createScene() { return SceneKit::sceneOf<MainScreen>(); }

MainScreen::~MainScreen() = default;

void MainScreen::update(float) {}

bool MainScreen::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen(kScreenName);
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::QIRPromotion_HideMoreButton();

    auto& dispatcher = engine::Director::instance().eventDispatcher();
    keyListener = SceneKit::listenForKeys(this);
    // Keys count only from the end of the first second.
    keyListener->setEnabled(false);
    // A DisableKeyBack call made during this first second does not last, because the timer
    // switches the listener on again regardless.
    scheduleOnceMember(&MainScreen::EnabledKeyBack, 1.0f);

    touchListener = engine::TouchOneByOneListener::create();
    // The lambdas capture a bare this, so the listener must not deliver events once the layer is
    // gone.
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    dispatcher.addWithSceneGraphPriority(touchListener, this);
    dispatcher.setEnabled(true);

    scheduleOnceMember(&MainScreen::Start_Vocal, 1.0f);
    return true;
}

void MainScreen::EnabledKeyBack(float) { keyListener->setEnabled(true); }
void MainScreen::DisableKeyBack() { keyListener->setEnabled(false); }
void MainScreen::EnableTouch() { touchListener->setEnabled(true); }
void MainScreen::DisableTouch() { touchListener->setEnabled(false); }

// The screen's voice lines have no file: they play nothing.
void MainScreen::Start_Vocal(float) { engine::Audio::instance().playEffect(""); }
void MainScreen::Entry_Sound() { engine::Audio::instance().playEffect(""); }
void MainScreen::Tap_Sound() { engine::Audio::instance().playEffect(kTapSound); }

// Converts twice: from the view to GL coordinates, then into this layer's own space.
void MainScreen::storeTouch(engine::Touch* touch) {
    engine::Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    touchPoint = convertToNodeSpace(gl);
}

// True claims the touch; without it no move or end would follow.
bool MainScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    return true;
}

void MainScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) { storeTouch(touch); }

void MainScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    engine::log(kTouchLog, touchPoint.x, touchPoint.y);
}

void MainScreen::onKeyReleased(int key, engine::Event*) {
    if (key != engine::kKeyBack) return;
    // An open pop-up takes the key for itself: the early return keeps one press from also reaching
    // getInstance.
    if (engine::Node* popup = getChildByTag(kPopupTag)) {
        removeChild(popup, true);
        demoClass::QIRPromotion_ShowHomeScreenPopup(true);
        demoClass::QIRPromotion_ShowMoreButton();
        return;
    }
    demoClass::getInstance();
}

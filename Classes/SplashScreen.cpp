/*
 * Shows the splash and polls a flag in the key-value store until it is set. CheckOBB then clears
 * the flag, stops its own polling and leaves half a second before RunMyScene starts the banner and
 * promotion and replaces the scene with the main screen.
 */
#include "SplashScreen.h"

#include "GameGlobals.h"
#include "MainScreen.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "TextSprite.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/store.h"

namespace {
const char* const kSplash = "Splash.png";
const char* const kLoadingText = "Loading...";
const char* const kLoadingFont = "Arial Rounded MT Bold";
constexpr float kLoadingSize = 50;
const char* const kObbLoadedKey = "isObbLoaded";
}  // namespace

SplashScreen* SplashScreen::create() { return engine::makeAutoreleased<SplashScreen>(); }

engine::Scene* SplashScreen::createScene() { return SceneKit::sceneOf<SplashScreen>(); }

SplashScreen::~SplashScreen() = default;

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_HideMoreButton();
    engine::Size win = engine::Director::instance().getWinSize();
    splash = QIRImage::imageAdd(this, kSplash, win.width / 2, win.height / 2);
    splash->applyScaleX(xFactor());
    splash->applyScaleY(yFactor());
    loading = TextSprite::create(kLoadingText, kLoadingFont, kLoadingSize);
    // A text that could not be made is passed over; the splash goes on without it.
    if (loading) {
        loading->setPosition(win.width / 2, 150);
        loading->setOpacity(0);
        addChild(loading);
    }
    scheduleMember(&SplashScreen::CheckOBB, 0.0f);
    return true;
}

void SplashScreen::CheckOBB(float) {
    auto& store = engine::KeyValueStore::instance();
    // A missing key reads as false, so the splash keeps waiting, with no time limit.
    if (!store.getBoolForKey(kObbLoadedKey, false)) return;
    // Cleared at once, so a later splash waits for the next mount.
    store.setBoolForKey(kObbLoadedKey, false);
    store.flush();
    // Without this the polling would go on during the half second, and a flag set again in that
    // time would be used up.
    unscheduleMember(&SplashScreen::CheckOBB);
    scheduleOnceMember(&SplashScreen::RunMyScene, 0.5f);
}

void SplashScreen::RunMyScene(float) {
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadQIRPromotion();
    engine::Director::instance().replaceScene(MainScreen::createScene());
}

/*
 * Passes the game's requests to the Java side through the engine's JNI helpers, and keeps
 * advertisement flags and the banner scale in the key-value store. Most calls take one of three
 * routes: a static activity method whose returned object is dropped, an instance method on the
 * object getAd returns, or a static void method of a named class. Two parts work without Java:
 * ScaleMyView_Global resizes the running scene, and addViewData collects identifiers that
 * checkFullAd judges and clears.
 */
#include "demoClass.h"

#include <algorithm>

#include "AndroidJNI.h"
#include "engine/action.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace jni = engine::jni;

std::vector<int> demoClass::viewData;

namespace {

// JNI signatures: this one takes a single Java String and returns void, the next takes nothing and
// returns void. They must match the Java declarations exactly, or the method lookup fails.
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";
constexpr const char* kNoArguments = "()V";

// The Java method must be static, take no arguments and return the activity, because the lookup
// uses kActivitySignature; a void method of the same name would not match.
void callActivity(const char* method) {
    jni::callStaticObjectDiscard(demoClass::kActivityClass, method, demoClass::kActivitySignature);
}

// Instance methods of the activity object that its static getAd answers.
void callAdActivity(const char* method) {
    jni::callInstanceVoidOnStaticGetter(demoClass::kActivityClass, "getAd", demoClass::kActivitySignature, method,
                                        kNoArguments);
}

void storeBool(const char* key, bool value) {
    auto& store = engine::KeyValueStore::instance();
    store.setBoolForKey(key, value);
    store.flush();
}

}  // namespace

void demoClass::getInstance() { callActivity("getInstance"); }

void demoClass::QIRPromotion_ShowHomeScreenPopup(bool show) { callActivity(show ? "mainScreenTrue" : "mainScreenFalse"); }

void demoClass::QIRPromotion_ShowMoreButton() { callActivity("showMore"); }

void demoClass::QIRPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::My_LanguageCodeIs(int /*languageIndex*/) {
    jni::callStaticVoid(kActivityClass, "call_multilang", kStringArgument, {engine::format("%d", 13)});
}

// Sends the bare file name with no directory, so the Java side has to know where the picture lies.
void demoClass::Open_Share_Sheet() { jni::callStaticVoid(kBridgeClass, "SaveImageAndroidJNI", kStringArgument, {kShareFile}); }

void demoClass::ShowFullScreenAd() {
    if (auto* app = engine::Application::getInstance()) app->ShowFullScreenAd();
}

void demoClass::Small_Ad_Succesfully_Loaded(bool loaded) { storeBool("isSmallAdLoaded", loaded); }

void demoClass::ScaleMyView_Global() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto& store = engine::KeyValueStore::instance();
    // A banner at the bottom keeps the scene flush with the top of the window, and the reverse.
    bool bannerAtBottom = store.getBoolForKey("Ad_Gravity_Bottom");
    // The anchor is the point that stays put while the scene shrinks: top centre for a banner at
    // the bottom, bottom centre otherwise.
    scene->setAnchorPoint(bannerAtBottom ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
    // ScalePixels is a percentage: 90 gives a vertical scale of 0.9.
    float scale = ScalePixels / 100.0f;
    engine::log("Scale : %f", scale);
    // A scene already at this scale gets no new action and no store write; its anchor has been
    // updated all the same.
    if (scene->getScaleY() == scale) return;
    scene->setScaleY(scale);
    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, scale));
    store.setFloatForKey("Scale_Ratio", scale);
    store.flush();
}

void demoClass::LoadQIRPromotion() {}

void demoClass::Initialize_AdmobBanner() {}

// Goes to the engine's surface view class, not to the activity.
void demoClass::setMultiTouchOn(bool on) {
    jni::callStaticVoid(engine::Application::kSurfaceViewClass, on ? "multitouchon" : "multitouchoff", kNoArguments);
}

void demoClass::saveToGallry(const std::string& text) {
    jni::callStaticVoid(kBridgeClass, "SaveImageToGallery", kStringArgument, {text});
}

void demoClass::Show_Banner() { callAdActivity("adshow"); }

void demoClass::Hide_Banner() { callAdActivity("adhide"); }

void demoClass::Show_Small_Ad() { callAdActivity("showRectAd"); }

void demoClass::Hide_Small_Ad() { callAdActivity("hideRectAd"); }

bool demoClass::Is_Small_Ad_Loaded() {
    int loaded = 0;
    bool called = jni::callInstanceIntOnStaticGetter(kActivityClass, "getAd", kActivitySignature, "isBoxLoaded", "()I",
                                                     loaded);
    // Needs both a call that went through and a positive answer, so a failed call counts as not
    // loaded.
    return called && loaded > 0;
}

void demoClass::ShowAdColonyAd() { jni::callStaticVoid(kAdColonyClass, "showAdColonyVideoAd", kNoArguments); }

bool demoClass::isAdcolonyAdAvailable() { return engine::KeyValueStore::instance().getBoolForKey("isAdColonyAdAvailable"); }

void demoClass::Resume_Callback() { jni::callStaticVoid(kBridgeClass, "resumeCallback", kNoArguments); }

// An identifier already in the list is not added twice, but the check runs on every call. Sending
// 4 twice leaves one entry, and the list goes on waiting for a second.
void demoClass::addViewData(int viewId) {
    if (std::find(viewData.begin(), viewData.end(), viewId) == viewData.end()) viewData.push_back(viewId);
    checkFullAd();
}

// Judges the identifiers in order of arrival: each must be exactly one more than the one before. 4
// then 5 passes, while 5 then 4 or 4 then 6 does not. Either way the list is emptied, so the next
// identifier starts a new group.
void demoClass::checkFullAd() {
    // A single identifier has no neighbour to compare with, so it is kept for the next call.
    if (viewData.size() < 2) return;
    bool consecutive = true;
    for (size_t i = 0; i + 1 < viewData.size(); ++i) {
        engine::log("I: %d, I+1: %d", viewData[i], viewData[i + 1]);
        // Compared in wider arithmetic so an identifier at INT_MAX cannot overflow.
        consecutive = consecutive && static_cast<long long>(viewData[i]) + 1 == viewData[i + 1];
    }
    if (consecutive) {
        engine::log("Fullscreen Ad Successfully Loaded.....");
        viewData.clear();
        show_chartboost();
    } else {
        viewData.clear();
        engine::log("Fullscreen Ad Successfully Not Loaded.....");
    }
}

void demoClass::show_chartboost() {}

std::string demoClass::addPath() { return ""; }

void demoClass::StartAnimation() {}

void demoClass::StopAnimation() {}

void demoClass::ConfigureAdColony() {}

void demoClass::isGameAvailable(const std::string& /*game*/) {}

void demoClass::checkDeviceLanguage() {}

// Nothing asks these; they answer that nothing is shown, valid or connected.
bool demoClass::isAdVisible() { return false; }

bool demoClass::isValidForAdColonyAd() { return false; }

bool demoClass::CheckInternetConnection() { return false; }

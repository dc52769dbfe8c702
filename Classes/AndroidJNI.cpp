/*
 * Carries events from the Java side into the game. An exported JNI function turns its arguments
 * into C++ values and calls its namesake in the namespace, which posts the work to the engine's
 * main queue as a lambda. registerCallbacks offers the same functions by name, so both routes end
 * in the same code. The state they change is ScalePixels and two flags in the key-value store. The
 * extractor key is the exception: it is returned directly, with no queueing.
 */
#include "AndroidJNI.h"

#include <jni.h>

#include <climits>
#include <cstdlib>
#include <functional>

#include "demoClass.h"
#include "engine/callbacks.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/store.h"

#ifndef TOYSHOP_EXTRACTOR_KEY
#error "TOYSHOP_EXTRACTOR_KEY (the expansion-file key) must be set by the build"
#endif

float ScalePixels = 100.0f;

namespace {

void onMainThread(std::function<void()> work) { engine::MainQueue::instance().post(std::move(work)); }

void storeBool(const char* key, bool value) {
    auto& store = engine::KeyValueStore::instance();
    store.setBoolForKey(key, value);
    store.flush();
}

// The C library's text-to-integer rule (leading blanks, a sign, digits up to the first other
// character, 0 without digits), clamped to int where atoi itself would be undefined.
int textToInt(const std::string& text) {
    // strtol first clamps to the range of long. Where long has 64 bits, 3000000000 passes that and
    // is cut to INT_MAX below; where long is as wide as int, neither test can be true.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

namespace AndroidJNI {

void ScaleMyView(const std::string& text) {
    // The capture copies the text because the caller's string may be gone by the time the queue
    // runs this.
    onMainThread([text] {
        int pixels = textToInt(text);
        // The text "49" gives 50.0, and text without digits gives 1.0. The value is stored before
        // the branch, so it is in place when the scaling call runs.
        ScalePixels = static_cast<float>(pixels) + 1.0f;  // in float, so INT_MAX cannot overflow
        if (engine::Director::instance().getRunningScene()) demoClass::ScaleMyView_Global();
        else engine::jni::callStaticVoid(demoClass::kBridgeClass, "taskbarRemoveCallback", "()V");
        engine::log("%d View Scale", pixels);
    });
}

void getMountFilePath(const std::string& folder) {
    onMainThread([folder] {
        std::string path = folder + "/QIR";
        // The list holds this one folder: for "/obb" it is "/obb/QIR". The paths are set before
        // isObbLoaded is stored, so the flag does not run ahead of them.
        engine::Files::instance().setSearchPaths({path});
        engine::log("getMountFilePath  1: %s", path.c_str());
        storeBool("isObbLoaded", true);
        engine::log("getMountFilePath : %s", path.c_str());
    });
}

void isAdColonyAdAvailable() {
    onMainThread([] {
        engine::messageBox("AdColony ad Available", "AdColony ad Available");
        storeBool("isAdColonyAdAvailable", true);
    });
}

void AdColonyVideoShown() {
    onMainThread([] {
        engine::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
        storeBool("isAdColonyAdAvailable", false);
    });
}

void saveShareCallback() {
    onMainThread([] { engine::log("Sharing Done"); });
}

void chartBoostClosed() {
    onMainThread([] { engine::log("Chartboost Ad Is Closed From democlass"); });
}

void chartBoostFailed() {
    onMainThread([] {
        engine::log("Chartboost Ad Is Failed From democlass");
        demoClass::ShowFullScreenAd();
    });
}

void interstialAdClosed() {
    onMainThread([] { engine::log("Admob Interstial Ad Closed From democlass"); });
}

std::string extractorKey() { return TOYSHOP_EXTRACTOR_KEY; }

void registerCallbacks() {
    using Callback = void (*)();
    struct Plain {
        const char* name;
        Callback fn;
    };
    const Plain plain[] = {
        {"isAdColonyAdAvailable", &isAdColonyAdAvailable}, {"AdColonyVideoShown", &AdColonyVideoShown},
        {"saveShareCallback", &saveShareCallback},         {"chartBoostClosed", &chartBoostClosed},
        {"chartBoostFailed", &chartBoostFailed},           {"interstialAdClosed", &interstialAdClosed},
    };
    engine::registerNativeCallback("ScaleMyView", &ScaleMyView);
    engine::registerNativeCallback("getMountFilePath", &getMountFilePath);
    for (const Plain& p : plain) {
        // The lambda gets its own copy of the pointer, since the table is a local and is gone when
        // a callback runs later.
        Callback fn = p.fn;
        engine::registerNativeCallback(p.name, [fn](const std::string&) { fn(); });
    }
}

void resetLoadState() { ScalePixels = 100.0f; }

}  // namespace AndroidJNI

// ---- the native methods of org.toyshop.game.AndroidJNI and org.toyshop.game.AsyncExtractor ----

extern "C" {

// Java finds these functions by their exact names, built from package, class and method, so a
// rename must be made on both sides. The jstring belongs to this call and is turned into a
// std::string before anything is queued.
JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    AndroidJNI::ScaleMyView(engine::jni::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_getMountFilePath(JNIEnv* env, jclass, jstring folder) {
    AndroidJNI::getMountFilePath(engine::jni::toUtf8(env, folder));
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    AndroidJNI::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    AndroidJNI::AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    AndroidJNI::saveShareCallback();
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_chartBoostClosed(JNIEnv*, jclass) {
    AndroidJNI::chartBoostClosed();
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_chartBoostFailed(JNIEnv*, jclass) {
    AndroidJNI::chartBoostFailed();
}

JNIEXPORT void JNICALL Java_org_toyshop_game_AndroidJNI_interstialAdClosed(JNIEnv*, jclass) {
    AndroidJNI::interstialAdClosed();
}

// Touches nothing of the engine, so it answers on the caller's thread.
JNIEXPORT jstring JNICALL Java_org_toyshop_game_AsyncExtractor_getKeyValue(JNIEnv* env, jclass) {
    // env is valid on the calling thread alone, so the Java string is made here and not in a
    // queued lambda.
    return engine::jni::newString(env, AndroidJNI::extractorKey());
}

}  // extern "C"

/*
 * Connects the native methods of the Java class EngineGlue to the engine. Touches, keys, pause and
 * resume are posted to MainQueue as closures, while setPaths, init and render act at once on the
 * calling thread. JNI_OnLoad stores the VM, captures the class loader and then calls the
 * registered library entry, which setLibraryEntry must have stored by then. After that, the first
 * init that finds an application runs it, and later ones report a new screen size.
 */
#include "engine/java_glue.h"

#include <atomic>
#include <functional>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/store.h"

namespace engine {
namespace {

// Initialised before any code runs, so an entry stored by a static initialiser in another file is
// not wiped by a later initialisation here.
std::atomic<LibraryEntry> g_entry{nullptr};
bool g_launched = false;  // main thread only

// The closure may run after the caller has returned, so it must capture by value.
void onMainThread(std::function<void()> fn) { MainQueue::instance().post(std::move(fn)); }

}  // namespace

void setLibraryEntry(LibraryEntry entry) { g_entry.store(entry); }
LibraryEntry libraryEntry() { return g_entry.load(); }

namespace glue {

// An empty string leaves the current setting alone. The writable path goes to both the files and
// the key-value store.
void setPaths(const std::string& assetRoot, const std::string& writablePath) {
    Files& files = Files::instance();
    if (!assetRoot.empty()) files.setRoot(assetRoot);
    if (!writablePath.empty()) {
        files.setWritablePath(writablePath);
        KeyValueStore::instance().setPath(writablePath);
    }
}

// A first init(1080, 1920) runs the application; a later init(1920, 1080) only tells it of the new
// size. Without an application object g_launched stays false, so a later call can still launch.
void init(int width, int height) {
    Director& director = Director::instance();
    // Set before run(), so the application starts with the frame size already known.
    director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Application* app = Application::getInstance();
    if (!app) {
        log("EngineGlue: no application object; was the library entry registered?");
        return;
    }
    if (g_launched) {
        app->applicationScreenSizeChanged(width, height);
        return;
    }
    // Set before run(), so an init() made during it counts as a size change and not as a second
    // launch.
    g_launched = true;
    app->run();
}

void render() { Director::instance().tick(); }

void touchBegan(int id, float x, float y) {
    onMainThread([=] { Director::instance().queueTouchBegan(id, Vec2(x, y)); });
}
void touchMoved(int id, float x, float y) {
    onMainThread([=] { Director::instance().queueTouchMoved(id, Vec2(x, y)); });
}
void touchEnded(int id, float x, float y) {
    onMainThread([=] { Director::instance().queueTouchEnded(id, Vec2(x, y)); });
}
void touchCancelled(int id, float x, float y) {
    onMainThread([=] { Director::instance().queueTouchCancelled(id, Vec2(x, y)); });
}
// Both key functions feed queueKey, with true for down and false for up.
void keyDown(int code) {
    onMainThread([=] { Director::instance().queueKey(code, true); });
}
void keyUp(int code) {
    onMainThread([=] { Director::instance().queueKey(code, false); });
}

void pause() {
    onMainThread([] {
        // Looked up when the closure runs, not when it is posted, because the application may have
        // come or gone in between.
        if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
    });
}

void resume() {
    onMainThread([] {
        if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
    });
}

// Makes the next init() run the application again.
void resetLaunch() { g_launched = false; }

}  // namespace glue
}  // namespace engine

// ---- the load hook and the native methods of org.toyshop.engine.EngineGlue ----

namespace glue = engine::glue;

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // A library linked against this one may have its load hook resolved to ours: enter once.
    static std::atomic<bool> loaded{false};
    // exchange returns the old value, so even with two calls at once just one sees false and goes
    // on.
    if (loaded.exchange(true)) return JNI_VERSION_1_6;
    // Must come before env(), which works from the stored VM.
    engine::jni::setJavaVM(vm);
    JNIEnv* env = engine::jni::env();
    // Threads that the VM did not start cannot see the application's classes through FindClass.
    if (!engine::jni::captureClassLoader(env, glue::kGlueClass))
        engine::log("EngineGlue: class %s not found; Java calls from other threads may miss", glue::kGlueClass);
    // Comes last, so the entry can already make Java calls through engine::jni.
    if (engine::LibraryEntry entry = engine::libraryEntry()) entry(env);
    else engine::log("EngineGlue: no library entry registered");
    return JNI_VERSION_1_6;
}

// The VM finds this function by its name, built from the Java package, class and method, so a
// rename must be made on both sides. A null string becomes "", which setPaths skips.
JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                         jstring writable) {
    glue::setPaths(engine::jni::toUtf8(env, assets), engine::jni::toUtf8(env, writable));
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    glue::init(width, height);
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeRender(JNIEnv*, jclass) { glue::render(); }

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    glue::touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                            jfloat y) {
    glue::touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                           jfloat y) {
    glue::touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                              jfloat y) {
    glue::touchCancelled(id, x, y);
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeKeyDown(JNIEnv*, jclass, jint code) {
    glue::keyDown(code);
}

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeKeyUp(JNIEnv*, jclass, jint code) { glue::keyUp(code); }

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeOnPause(JNIEnv*, jclass) { glue::pause(); }

JNIEXPORT void JNICALL Java_org_toyshop_engine_EngineGlue_nativeOnResume(JNIEnv*, jclass) { glue::resume(); }

}  // extern "C"

// Native half of the JVM test: watches the engine inside libgame.so (which thread every log line
// and outward event comes from), queues the bridge's Java calls and reads engine state back for
// the Java side's checks. Loaded after libgame.so, whose symbols it uses.
#include <jni.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demoClass.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/monitor.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace {

constexpr const char* kProbeClass = "org/toyshop/test/BridgeProbe";

// Guards the thread id, both lists and the small-ad answer below. It is not recursive, so a caller
// of note or copyOf must not hold it.
std::mutex g_mutex;
// Until markMainThread sets it, this is the empty id, which equals no running thread's, so entries
// get the "other: " prefix.
std::thread::id g_mainThread;
std::vector<std::string> g_lines;   // log lines, "main: " or "other: " first
std::vector<std::string> g_events;  // outward events and input, likewise
bool g_smallAdLoaded = false;

// The prefix comes from the calling thread, so this has to run directly in the callback that
// reports something; deferring it to another thread would falsify the entry.
void note(std::vector<std::string>& list, const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    bool onMain = std::this_thread::get_id() == g_mainThread;
    list.push_back((onMain ? "main: " : "other: ") + text);
}

struct Watcher : engine::Monitor {
    void onKv(const engine::KvEvent& e) override { note(g_events, "kv " + e.op + " " + e.key + " " + e.value); }
    // Absent parts are left out instead of leaving gaps. hasValue tells a real 0, printed as " 0",
    // from no value at all.
    void onSound(const engine::SoundEvent& e) override {
        std::string text = "sound " + e.op;
        if (!e.target.empty()) text += " " + e.target;
        if (e.hasValue) text += engine::format(" %g", e.value);
        note(g_events, text);
    }
    void onJava(const engine::JavaEvent& e) override {
        note(g_events, "java " + e.className + "." + e.method + (e.skipped ? " skipped" : " called"));
    }
    void onMessageBox(const std::string& title, const std::string& text) override {
        note(g_events, "box " + title + "|" + text);
    }
};
// Static because install gives the engine its address, which has to stay valid after that call
// returns.
Watcher g_watcher;

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring s = engine::jni::newString(env, texts[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // Freed on each turn, since a long log would otherwise pile up one local reference per
        // line until the native call returns.
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

// Copies under the lock, so the JNI work in toJava runs on a snapshot and does not hold up threads
// that are in note.
std::vector<std::string> copyOf(const std::vector<std::string>& list) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return list;
}

// Calls the Java side's own mark method, so that it can tell the bridge calls made between "begin"
// and "end" from others.
void mark(const char* text) { engine::jni::callStaticVoid(kProbeClass, "mark", "(Ljava/lang/String;)V", {text}); }

// Every operation of the bridge that calls the Java side.
void callEveryBridgeOperation() {
    mark("begin");
    demoClass::getInstance();
    demoClass::QIRPromotion_ShowHomeScreenPopup(true);
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::QIRPromotion_ShowMoreButton();
    demoClass::QIRPromotion_HideMoreButton();
    demoClass::My_LanguageCodeIs(0);
    demoClass::My_LanguageCodeIs(54);
    demoClass::Open_Share_Sheet();
    demoClass::ShowFullScreenAd();
    demoClass::setMultiTouchOn(true);
    demoClass::setMultiTouchOn(false);
    demoClass::saveToGallry("gallery.png");
    demoClass::Show_Banner();
    demoClass::Hide_Banner();
    demoClass::Show_Small_Ad();
    demoClass::Hide_Small_Ad();
    bool loaded = demoClass::Is_Small_Ad_Loaded();
    demoClass::ShowAdColonyAd();
    demoClass::Resume_Callback();
    mark("end");
    // Locked only now: the calls above can log or raise Java events, which end in note, and
    // holding the mutex across them would deadlock.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_smallAdLoaded = loaded;
}

void listenForInput() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto& dispatcher = engine::Director::instance().eventDispatcher();
    auto* touches = engine::TouchOneByOneListener::create();
    auto touchNote = [](const char* what, engine::Touch* t) {
        note(g_events, engine::format("touch %s %d", what, t->getID()));
    };
    touches->onTouchBegan = [=](engine::Touch* t, engine::Event*) {
        touchNote("began", t);
        return true;
    };
    touches->onTouchMoved = [=](engine::Touch* t, engine::Event*) { touchNote("moved", t); };
    touches->onTouchEnded = [=](engine::Touch* t, engine::Event*) { touchNote("ended", t); };
    dispatcher.addWithFixedPriority(touches, -1000);  // before the title's own listeners
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [](int code, engine::Event*) { note(g_events, engine::format("key pressed %d", code)); };
    keys->onKeyReleased = [](int code, engine::Event*) { note(g_events, engine::format("key released %d", code)); };
    // Tied to the scene running at this moment, unlike the touch listener, which has a fixed
    // priority and no node.
    dispatcher.addWithSceneGraphPriority(keys, scene);
}

}  // namespace

namespace {
// Runs `read` on the render thread through the queue and answers its result; when no frame
// drains the queue within a few seconds (the render thread has stopped), reads here instead.
template <class F>
auto onMain(F read) -> decltype(read()) {
    using R = decltype(read());
    // Shared with the queued task: after a timeout this function returns while the task may still
    // run later, and it then needs a live promise to set.
    auto done = std::make_shared<std::promise<R>>();
    std::future<R> answer = done->get_future();
    // After a timeout read can run twice, here and when the queue is drained late, so it must have
    // no side effects and must capture by value.
    engine::MainQueue::instance().post([done, read] { done->set_value(read()); });
    // Called on the render thread itself, this would wait the full five seconds, as that thread
    // cannot drain the queue while it is blocked here.
    if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return answer.get();
    return read();
}
}  // namespace

extern "C" {

// Without a load hook of its own, the VM would find libgame.so's through this library.
JNIEXPORT jint JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

JNIEXPORT void JNICALL Java_org_toyshop_test_BridgeProbe_install(JNIEnv*, jclass) {
    engine::setLogSink([](const engine::LogLine& line) { note(g_lines, line.text); });
    engine::setMonitor(&g_watcher);
}

// Has to be called on the thread that is to count as main. Entries already written keep their
// prefix.
JNIEXPORT void JNICALL Java_org_toyshop_test_BridgeProbe_markMainThread(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_mainThread = std::this_thread::get_id();
}

// Only queues the work and returns. The calls happen when the queue is drained, so their results
// are not there yet when Java gets control back.
JNIEXPORT void JNICALL Java_org_toyshop_test_BridgeProbe_callBridge(JNIEnv*, jclass) {
    engine::MainQueue::instance().post(callEveryBridgeOperation);
}

JNIEXPORT void JNICALL Java_org_toyshop_test_BridgeProbe_listenForInput(JNIEnv*, jclass) {
    engine::MainQueue::instance().post(listenForInput);
}

// Reading does not empty the list, so a later call returns the earlier lines again, followed by
// the new ones.
JNIEXPORT jobjectArray JNICALL Java_org_toyshop_test_BridgeProbe_lines(JNIEnv* env, jclass) {
    return toJava(env, copyOf(g_lines));
}

JNIEXPORT jobjectArray JNICALL Java_org_toyshop_test_BridgeProbe_events(JNIEnv* env, jclass) {
    return toJava(env, copyOf(g_events));
}

// False can also mean that callEveryBridgeOperation has not stored an answer yet.
JNIEXPORT jboolean JNICALL Java_org_toyshop_test_BridgeProbe_smallAdLoaded(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_smallAdLoaded ? JNI_TRUE : JNI_FALSE;
}

// ---- state, read on the render thread (it owns the scene and the store) ----


JNIEXPORT jfloat JNICALL Java_org_toyshop_test_BridgeProbe_storedFloat(JNIEnv* env, jclass, jstring key) {
    // Converted here because a JNIEnv belongs to its own thread; the lambda carries a plain string
    // copy to the render thread. A key with no stored value gives -1.
    std::string name = engine::jni::toUtf8(env, key);
    return onMain([name] { return engine::KeyValueStore::instance().getFloatForKey(name, -1.0f); });
}

JNIEXPORT jboolean JNICALL Java_org_toyshop_test_BridgeProbe_storedBool(JNIEnv* env, jclass, jstring key) {
    std::string name = engine::jni::toUtf8(env, key);
    return onMain([name] { return engine::KeyValueStore::instance().getBoolForKey(name); }) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_org_toyshop_test_BridgeProbe_sceneScaleY(JNIEnv*, jclass) {
    return onMain([] {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        return scene ? scene->getScaleY() : -1.0f;
    });
}

JNIEXPORT jstring JNICALL Java_org_toyshop_test_BridgeProbe_sceneName(JNIEnv* env, jclass) {
    std::string name = onMain([] {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        return scene ? scene->traceName() : std::string();
    });
    // Built back on the calling thread, where env is valid. The name is empty when no scene is
    // running.
    return engine::jni::newString(env, name);
}

JNIEXPORT jobjectArray JNICALL Java_org_toyshop_test_BridgeProbe_searchPaths(JNIEnv* env, jclass) {
    // The lambda's deduced return type is a value, so the paths are copied on the render thread
    // before toJava walks them.
    return toJava(env, onMain([] { return engine::Files::instance().searchPaths(); }));
}

JNIEXPORT jlong JNICALL Java_org_toyshop_test_BridgeProbe_ticks(JNIEnv*, jclass) {
    return static_cast<jlong>(onMain([] { return engine::Director::instance().tickCount(); }));
}

JNIEXPORT jboolean JNICALL Java_org_toyshop_test_BridgeProbe_directorPaused(JNIEnv*, jclass) {
    return onMain([] { return engine::Director::instance().isPaused(); }) ? JNI_TRUE : JNI_FALSE;
}

// The application's language queries, which ask the Java side on the calling thread.
JNIEXPORT jintArray JNICALL Java_org_toyshop_test_BridgeProbe_languageIDs(JNIEnv* env, jclass) {
    engine::Application* app = engine::Application::getInstance();
    // Index 0 is the language ID and index 1 the language, each -1 without an application. onMain
    // is not used, so the queries run on the thread Java called from.
    jint ids[2] = {app ? app->getCurrentLanguageID() : -1, app ? app->getCurrentLanguage() : -1};
    jintArray array = env->NewIntArray(2);
    env->SetIntArrayRegion(array, 0, 2, ids);
    return array;
}

JNIEXPORT jstring JNICALL Java_org_toyshop_test_BridgeProbe_languageCode(JNIEnv* env, jclass) {
    engine::Application* app = engine::Application::getInstance();
    return engine::jni::newString(env, app ? app->getCurrentLanguageCode() : "");
}

}  // extern "C"

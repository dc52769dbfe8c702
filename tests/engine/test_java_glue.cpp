// The engine's Java glue without a VM: the launch happens once, and input and the life cycle
// from other threads reach the main thread through the queue.
#include "engine/java_glue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/event.h"
#include "engine_fixture.h"

namespace {

class ProbeApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    void applicationScreenSizeChanged(int w, int h) override {
        events.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
    }
    int launches = 0;
    std::vector<std::string> events;  // main thread only
};

class JavaGlueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::glue::resetLaunch();
    }
    void TearDown() override {
        engine::glue::resetLaunch();
        EngineTest::TearDown();
    }
    // Runs fn on another thread, as the UI thread would call the glue.
    static void fromOtherThread(const std::function<void()>& fn) {
        std::thread t(fn);
        t.join();
    }
    ProbeApplication app;
};

TEST_F(JavaGlueTest, TheFirstInitLaunchesLaterOnesReportTheNewSize) {
    engine::glue::init(600, 800);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(director().getFrameSize(), engine::Size(600, 800));
    engine::glue::init(800, 600);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.events, std::vector<std::string>({"size 800x600"}));
}

TEST_F(JavaGlueTest, InputFromAnotherThreadIsDeliveredOnTheMainThread) {
    engine::glue::init(768, 1024);
    engine::glue::render();
    std::vector<std::string> heard;
    const std::thread::id mainThread = std::this_thread::get_id();
    auto* touches = engine::TouchOneByOneListener::create();
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        heard.push_back("began " + std::to_string(t->getID()));
        return true;
    };
    touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) { heard.push_back("ended " + std::to_string(t->getID())); };
    director().eventDispatcher().addWithFixedPriority(touches, -1);
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [&](int code, engine::Event*) { heard.push_back("key " + std::to_string(code)); };
    director().eventDispatcher().addWithSceneGraphPriority(keys, director().getRunningScene());

    fromOtherThread([] {
        engine::glue::touchBegan(2, 100, 100);
        engine::glue::touchEnded(2, 100, 100);
        engine::glue::keyDown(6);
        engine::glue::keyUp(6);
    });
    EXPECT_TRUE(heard.empty());  // nothing is touched off the main thread
    for (int i = 0; i < 3; ++i) engine::glue::render();
    EXPECT_EQ(heard, std::vector<std::string>({"began 2", "ended 2", "key 6"}));
}

TEST_F(JavaGlueTest, PauseAndResumeRunOnTheMainThreadAtTheNextFrame) {
    engine::glue::init(768, 1024);
    fromOtherThread([] {
        engine::glue::pause();
        engine::glue::resume();
    });
    EXPECT_TRUE(app.events.empty());
    engine::glue::render();
    EXPECT_EQ(app.events, std::vector<std::string>({"background", "foreground"}));
}

TEST_F(JavaGlueTest, TheEntryIsWhatTheGameRegistered) {
    engine::LibraryEntry before = engine::libraryEntry();
    // The entry is a plain function pointer, so the count it keeps is a static: start it at 0
    // here, so the test holds when repeated.
    static int calls;
    calls = 0;
    engine::setLibraryEntry([](JNIEnv* env) {
        EXPECT_EQ(env, nullptr);
        ++calls;
    });
    engine::libraryEntry()(nullptr);
    EXPECT_EQ(calls, 1);
    engine::setLibraryEntry(before);
}

}  // namespace

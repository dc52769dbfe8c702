// Start-up and the life cycle: the library's entry, the launch steps with their stored values
// and Java calls, the title at full height, and the volume rules of background and foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GameGlobals.h"
#include "HomeScreen.h"
#include "demoClass.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game_fixture.h"

namespace {

using engine::Director;
using Lines = std::vector<std::string>;

// What every start writes once the skeleton record's flags are cleared, each write flushed.
const Lines kStartValues = {
    "set SpineIndex=1",        "flush", "set IsAppOpenFirsTime_Spine=false", "flush",
    "set SpineResetData=1000", "flush", "set AdScaleRatio=1",                "flush",
    "set Scale_Ratio=1",       "flush", "set Ad_Gravity_Bottom=true",        "flush",
    "set isSmallAdLoaded=false", "flush",
};

// Start-up writes this flag a second time as its last step, so a first start has 8 writes and 8
// flushes. The list is taken by value, so kStartValues itself is not changed.
Lines withClosingFlag(Lines lines) {
    lines.push_back("set isSmallAdLoaded=false");
    lines.push_back("flush");
    return lines;
}

class StartUpTest : public GameTest {};

TEST_F(StartUpTest, FirstStartWritesTheStartValuesInOrderEachFlushed) {
    startGame();
    EXPECT_EQ(kvSince(), withClosingFlag(kStartValues));
}

// "SpineResetData" is the number after the last record. With 1002 the start clears the names under
// 1000 and 1001 and stops there, which is why the stale flag survives.
TEST_F(StartUpTest, AStartAfterTwoCachedAtlasesClearsExactlyTheirFlags) {
    prepareStore([](engine::KeyValueStore& s) {
        s.setIntegerForKey("SpineResetData", 1002);
        s.setStringForKey("1000", "boy.atlas");
        s.setStringForKey("1001", "robot.atlas");
        s.setStringForKey("1002", "stale.atlas");  // past the record: not cleared
        s.setBoolForKey("SpineDataFlag_boy.atlas", true);
        s.setBoolForKey("SpineDataFlag_robot.atlas", true);
        s.setBoolForKey("SpineDataFlag_stale.atlas", true);
        s.setIntegerForKey("SpineIndex", 3);
    });
    startGame();
    // The clearing comes before any start value is written, because it needs the old
    // "SpineResetData", which the start values set back to 1000.
    Lines expected = {"set SpineDataFlag_boy.atlas=false", "flush", "set SpineDataFlag_robot.atlas=false", "flush"};
    expected.insert(expected.end(), kStartValues.begin(), kStartValues.end());
    EXPECT_EQ(kvSince(), withClosingFlag(expected));
    EXPECT_TRUE(store().getBoolForKey("SpineDataFlag_stale.atlas"));
    EXPECT_EQ(store().getStringForKey("1000"), "boy.atlas");  // records stay; later loads overwrite them
}

TEST_F(StartUpTest, AnOutOfRangeRecordNumberClearsOnlyTheRecordsACacheCanWrite) {
    // Taken at its word, this number would mean almost two thousand million records to clear.
    prepareStore([](engine::KeyValueStore& s) { s.setIntegerForKey("SpineResetData", 2000000000); });
    startGame();
    Lines kv = kvSince();
    // 199 records at most (slots 1 to 199), each a flag write and a flush, then the start values.
    EXPECT_EQ(kv.size(), 2 * 199 + withClosingFlag(kStartValues).size());
    // The bad number is replaced, so the following start has nothing to clear.
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
}

// At file scope, so that the hook can count without capturing anything.
int g_storeWrites = 0;

// However many values start-up flushes (the start values; 199 cleared records after a store with
// an out-of-range record number), the store file is written once, at the end of the first tick,
// and holds them all.
TEST_F(StartUpTest, StartUpFlushesEachValueAndWritesTheStoreOnce) {
    struct Case {
        const char* name;
        int resetData;  // 0: a first start
    };
    for (const Case c : {Case{"first start", 0}, Case{"record number out of range", 2000000000}}) {
        SCOPED_TRACE(c.name);
        // Without this step the store stays empty, as on a first start.
        if (c.resetData) prepareStore([&](engine::KeyValueStore& s) { s.setIntegerForKey("SpineResetData", c.resetData); });
        g_storeWrites = 0;
        // Installed before the start, so that a write made too early, during the launch itself,
        // would be counted as well.
        engine::KeyValueStore::setBeforeRenameHook([] { ++g_storeWrites; });
        host::Driver& d = startGame();
        const Lines kv = kvSince();
        // The 8 flushes of a first start are the least; the out-of-range case adds 199 more.
        EXPECT_GE(std::count(kv.begin(), kv.end(), "flush"), 8);
        EXPECT_EQ(g_storeWrites, 0);  // nothing written while the tick that flushed runs
        d.step(1);
        EXPECT_EQ(g_storeWrites, 1);
        // Ten idle ticks with nothing new to save must not write the file again.
        d.step(10);
        EXPECT_EQ(g_storeWrites, 1);
        // Taken out before the game is torn down, so that writes from there on are not counted.
        engine::KeyValueStore::setBeforeRenameHook(nullptr);

        // A separate store opened on the same folder reads what is really in the file, not what
        // the running game holds in memory.
        engine::KeyValueStore written;
        ASSERT_TRUE(written.setPath(d.writablePath()));
        EXPECT_EQ(written.getStringForKey("AdScaleRatio"), "1");
        EXPECT_EQ(written.getStringForKey("Scale_Ratio"), "1");
        EXPECT_EQ(written.getStringForKey("Ad_Gravity_Bottom"), "true");
        EXPECT_EQ(written.getStringForKey("SpineResetData"), "1000");
        // Ends this case's game so that the next one starts afresh. The framework calls it once
        // more after the test body, so it has to bear being run twice.
        TearDown();
    }
}

// The device is asked only when no local choice is stored. A local choice without a number still
// counts as a choice. Java is told "13" in all three cases, even when the stored number is 41.
TEST_F(StartUpTest, TheLanguageComesFromTheStoreOrTheDeviceAndJavaHears13) {
    struct Case {
        const char* name;
        bool local;
        bool storeId;
        bool asksDevice;
    };
    const Case cases[] = {
        {"absent choice: the device", false, false, true},
        {"a local choice with its number", true, true, false},
        {"a local choice without a number (index 0)", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareStore([&](engine::KeyValueStore& s) {
            if (c.local) s.setBoolForKey("IsLocalAppLanguage", true);
            if (c.storeId) s.setIntegerForKey("MyMultiLanguageID", 41);
        });
        startGame();
        auto device = javaCalls("getCurrentLanguage");
        EXPECT_EQ(device.size(), c.asksDevice ? 1u : 0u);
        auto told = javaCalls("call_multilang");
        // Guards the element read below.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0]["class"], "org/toyshop/game/AppActivity");
        EXPECT_EQ(told[0]["signature"], "(Ljava/lang/String;)V");
        EXPECT_EQ(told[0]["args"], host::Json::array({"13"}));
        EXPECT_TRUE(told[0]["skipped"].get<bool>());  // no Java VM on the host
        TearDown();
    }
}

TEST_F(StartUpTest, TheTitleRunsAtFullHeightFlushWithTheTop) {
    startGame();
    game().wait(1);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(game().runningSceneName(), "HomeScreen");
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(runningScene()->getScaleX(), 1.0f);
    // Anchored at the middle of the top edge, the scene keeps its top in place when its height is
    // scaled.
    EXPECT_EQ(runningScene()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
}

// The start values include a "Scale_Ratio" of 1, which replaces the stored 0.5, so the title is
// not shown at half height.
TEST_F(StartUpTest, ABannerScaleOfAnEarlierRunIsDiscarded) {
    prepareStore([](engine::KeyValueStore& s) { s.setFloatForKey("Scale_Ratio", 0.5f); });
    startGame();
    game().step();
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 1.0f);
}

TEST_F(StartUpTest, TheLaunchSetsTheGlobalsTheViewAndTheFrameRate) {
    startGame();
    Director& d = Director::instance();
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Height, 44);
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(d.getWinSize(), engine::Size(768, 1024));
    engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    // Compared as one list, so a failure prints all six sizes together.
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(StartUpTest, TheEntryLogsUnderTheTagMainAndMakesOneApplication) {
    startGame();
    auto logs = game().events("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0]["tag"], "main");
    EXPECT_EQ(logs[0]["level"], 3);  // debug
    EXPECT_NE(dynamic_cast<GameApplication*>(engine::Application::getInstance()), nullptr);
}

// The globals and the banner input live as long as the process, so a second start has to set them
// again itself. The first run is left in a changed state on purpose to show that none of it
// carries over.
TEST_F(StartUpTest, ASecondStartInOneProcessBeginsLikeTheFirst) {
    startGame();
    music = 0;
    I5_Height = 0;
    game().java("ScaleMyView", "49");
    game().step();
    // Makes sure the first run really was scaled; otherwise the checks after the second start
    // would prove nothing.
    ASSERT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.5f);

    startGame();
    // The same lines as on a first start, with no flags to clear.
    EXPECT_EQ(kvSince(), withClosingFlag(kStartValues));
    EXPECT_EQ(music, 1);
    EXPECT_EQ(I5_Height, 44);
    EXPECT_NE(engine::Application::getInstance(), nullptr);
    game().step();
    demoClass::ScaleMyView_Global();  // the banner input of the first run is gone too (100)
    EXPECT_EQ(kvValues("Scale_Ratio"), std::vector<std::string>({"1"}));
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
}

// ---- background and foreground ----

std::vector<std::string> soundsSince(host::Driver& d, size_t mark) {
    std::vector<std::string> out;
    for (const host::Json& e : d.eventsSince(mark, "sound")) {
        std::string text = e["op"].get<std::string>();
        if (e.contains("target")) text += " " + e["target"].get<std::string>();
        // With %g a volume of 1.0 is written as 1, the form the expected lines use.
        if (e.contains("value")) text += engine::format(" %g", e["value"].get<double>());
        out.push_back(text);
    }
    return out;
}

// The way into the background is the same for all switches: pause, then both volumes to 0. Only
// the way back depends on them, and a volume whose switch is off is not written at all.
TEST_F(StartUpTest, BackgroundSilencesAndForegroundRestoresBySwitch) {
    struct Case {
        int music, effects;
        Lines foreground;  // after resumeAll
    };
    const Case cases[] = {
        {1, 1, {"resumeAll", "volume music 1", "volume effects 1"}},
        {0, 1, {"resumeAll", "volume effects 1"}},  // the title's sound switch off: music stays silent
        {1, 0, {"resumeAll", "volume music 1"}},
        {0, 0, {"resumeAll"}},
    };
    startGame();
    game().step();
    // The cases run in one game, so each sets both switches itself and does not depend on the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::format("music %d, effects %d", c.music, c.effects));
        music = c.music;
        effects = c.effects;
        engine::Audio::instance().setEffectsVolume(0.3f);  // a lower value a scene had set
        size_t mark = game().traceMark();
        game().background();
        EXPECT_TRUE(Director::instance().isPaused());
        EXPECT_EQ(soundsSince(game(), mark), Lines({"pauseAll", "volume effects 0", "volume music 0"}));
        // A new mark, so that the background's events are not counted among those of the return.
        mark = game().traceMark();
        game().foreground();
        EXPECT_FALSE(Director::instance().isPaused());
        EXPECT_EQ(soundsSince(game(), mark), c.foreground);
        // A switched-off volume reads 0 because the background step set it to 0 and the return
        // left it there.
        EXPECT_FLOAT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), c.music == 1 ? 1.0f : 0.0f);
        // A switched-on volume comes back at full 1, not at the 0.3 it had before.
        EXPECT_FLOAT_EQ(engine::Audio::instance().getEffectsVolume(), c.effects == 1 ? 1.0f : 0.0f);
    }
}

}  // namespace

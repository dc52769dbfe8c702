// The Java side's native callbacks, sent from a second thread as the Java side does: the mount
// path, the advertisement notices and the share notice, each run whole on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AndroidJNI.h"
#include "demoClass.h"
#include "engine/callbacks.h"
#include "engine/files.h"
#include "game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Each test sends a callback by its Java name, steps the game so the main thread runs it, and
// compares what the trace recorded after a mark: log lines, store writes, message boxes and calls
// to Java. The game is started and stepped once before each test, so the first callback meets a
// game already running.
class NativeCallbackTest : public GameTest {
protected:
    void SetUp() override {
        startGame();
        game().step();
    }
    // The mark is taken before the callback is sent, so everything the callback causes lies after
    // it, and the caller passes it on to the queries. A refused name fails the test but still
    // steps and returns the mark.
    size_t send(const std::string& name, const std::string& text = "") {
        size_t mark = game().traceMark();
        EXPECT_TRUE(game().java(name, text));
        game().step();
        return mark;
    }
};

// Checks for presence only: further registered names do not fail it.
TEST_F(NativeCallbackTest, EveryCallbackIsRegisteredByItsJavaName) {
    std::vector<std::string> names = engine::nativeCallbackNames();
    for (const char* name : {"ScaleMyView", "getMountFilePath", "isAdColonyAdAvailable", "AdColonyVideoShown",
                             "saveShareCallback", "chartBoostClosed", "chartBoostFailed", "interstialAdClosed"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(NativeCallbackTest, TheMountPathBecomesTheOnlySearchPathEachTime) {
    size_t mark = send("getMountFilePath", "/mnt/obb/first");
    EXPECT_EQ(engine::Files::instance().searchPaths(), Lines({"/mnt/obb/first/QIR"}));
    EXPECT_EQ(logsSince(mark), Lines({"getMountFilePath  1: /mnt/obb/first/QIR", "getMountFilePath : /mnt/obb/first/QIR"}));
    EXPECT_EQ(kvSince(mark), Lines({"set isObbLoaded=true", "flush"}));

    // A second path tells replacing from appending: had the first been kept, the list would hold
    // two entries.
    mark = send("getMountFilePath", "/mnt/obb/second");
    EXPECT_EQ(engine::Files::instance().searchPaths(), Lines({"/mnt/obb/second/QIR"}));
    EXPECT_TRUE(store().getBoolForKey("isObbLoaded"));
}

TEST_F(NativeCallbackTest, AFailedChartboostAsksForOneFullScreenAd) {
    size_t mark = send("chartBoostFailed");
    EXPECT_EQ(logsSince(mark), Lines({"Chartboost Ad Is Failed From democlass"}));
    auto ads = javaCalls("showInterstitialAd", mark);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["class"], "org/toyshop/engine/EngineActivity");
    EXPECT_EQ(ads[0]["signature"], "()V");
    // Counts calls to Java under any name, so a second call besides the ad request would fail
    // here.
    EXPECT_EQ(game().eventsSince(mark, "java").size(), 1u);
}

TEST_F(NativeCallbackTest, VideoAdNoticesShowTheirBoxAndStoreTheFlag) {
    size_t mark = send("isAdColonyAdAvailable");
    auto boxes = game().eventsSince(mark, "box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["title"], "AdColony ad Available");
    EXPECT_EQ(boxes[0]["text"], "AdColony ad Available");
    EXPECT_EQ(kvSince(mark), Lines({"set isAdColonyAdAvailable=true", "flush"}));
    EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());

    // Taking a new mark leaves the first notice's box out of the count, which would otherwise be
    // 2.
    mark = send("AdColonyVideoShown");
    boxes = game().eventsSince(mark, "box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["title"], "AdColony Video Compelte");
    EXPECT_EQ(boxes[0]["text"], "AdColony Video Compelte");
    EXPECT_EQ(kvSince(mark), Lines({"set isAdColonyAdAvailable=false", "flush"}));
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
}

TEST_F(NativeCallbackTest, NoticesThatOnlyLog) {
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"saveShareCallback", "Sharing Done"},
        {"chartBoostClosed", "Chartboost Ad Is Closed From democlass"},
        {"interstialAdClosed", "Admob Interstial Ad Closed From democlass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text passed along must not show up: the expected log is the fixed line alone.
        size_t mark = send(c.name, "ignored text");
        EXPECT_EQ(logsSince(mark), Lines({c.line}));
        EXPECT_TRUE(game().eventsSince(mark, "java").empty());
        EXPECT_TRUE(kvSince(mark).empty());
    }
}

// Posts directly rather than through send(), which would step after each one. All three wait
// together, and a single step must run them all in the order sent.
TEST_F(NativeCallbackTest, CallbacksRunInArrivalOrder) {
    size_t mark = game().traceMark();
    game().java("chartBoostClosed", "");
    game().java("saveShareCallback", "");
    game().java("interstialAdClosed", "");
    game().step();
    EXPECT_EQ(logsSince(mark), Lines({"Chartboost Ad Is Closed From democlass", "Sharing Done",
                                      "Admob Interstial Ad Closed From democlass"}));
}

TEST_F(NativeCallbackTest, TheExtractorKeyIsTheBuildsThreeDigitsAndIsNotLogged) {
    size_t mark = game().traceMark();
    std::string key = AndroidJNI::extractorKey();
    EXPECT_EQ(key.size(), 3u);
    // all_of also holds for an empty string, so the size check above is needed. Neither check
    // prints the key when it fails.
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }));
    // No event kind is given, so a trace entry of any sort fails, not just a log line.
    EXPECT_TRUE(game().eventsSince(mark).empty());
}

}  // namespace

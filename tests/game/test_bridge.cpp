// The bridge to the Java side without a Java VM: every operation names its class, method,
// signature and arguments in the trace and is skipped; the bookkeeping operations run in full.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameApplication.h"
#include "demoClass.h"
#include "game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Starts the game, then calls static operations of demoClass and reads back what they left in the
// driver's trace. Each trace test takes a mark first, makes its calls and looks only at the events
// after that mark, so start-up events do not count. The events are read without running another
// frame, so they have to be written during the call itself. demoClass::viewData is static state
// shared by the tests, which is why the fixture empties it. The language tests use no trace: they
// check the table and the application's answers directly.
class BridgeTest : public GameTest {
protected:
    void SetUp() override {
        startGame();
        game().step();
        // The list is static and outlives a single test, so ids kept by an earlier one would
        // otherwise pair up with the first id added here.
        demoClass::viewData.clear();
    }
};

TEST_F(BridgeTest, EachJavaCallNamesItsClassMethodSignatureAndArguments) {
    const std::string activity = "org/toyshop/game/AppActivity";
    const std::string self = "()Lorg/toyshop/game/AppActivity;";
    const std::string bridge = "org/toyshop/game/AndroidJNI";
    const std::string text = "(Ljava/lang/String;)V";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string className, method, signature;
        Lines args;
    };
    // Both language rows expect the argument 13 although they pass 0 and 54: the number handed in
    // does not reach the Java call.
    const Case cases[] = {
        {"getInstance", [] { demoClass::getInstance(); }, activity, "getInstance", self, {}},
        {"popup on", [] { demoClass::QIRPromotion_ShowHomeScreenPopup(true); }, activity, "mainScreenTrue", self, {}},
        {"popup off", [] { demoClass::QIRPromotion_ShowHomeScreenPopup(false); }, activity, "mainScreenFalse", self, {}},
        {"more on", [] { demoClass::QIRPromotion_ShowMoreButton(); }, activity, "showMore", self, {}},
        {"more off", [] { demoClass::QIRPromotion_HideMoreButton(); }, activity, "hideMore", self, {}},
        {"language 0", [] { demoClass::My_LanguageCodeIs(0); }, activity, "call_multilang", text, {"13"}},
        {"language 54", [] { demoClass::My_LanguageCodeIs(54); }, activity, "call_multilang", text, {"13"}},
        {"share", [] { demoClass::Open_Share_Sheet(); }, bridge, "SaveImageAndroidJNI", text, {"Image_Save.png"}},
        {"full-screen ad", [] { demoClass::ShowFullScreenAd(); }, "org/toyshop/engine/EngineActivity",
         "showInterstitialAd", "()V", {}},
        {"multi-touch on", [] { demoClass::setMultiTouchOn(true); }, "org/toyshop/engine/EngineSurfaceView",
         "multitouchon", "()V", {}},
        {"multi-touch off", [] { demoClass::setMultiTouchOn(false); }, "org/toyshop/engine/EngineSurfaceView",
         "multitouchoff", "()V", {}},
        {"gallery", [] { demoClass::saveToGallry("shot.png"); }, bridge, "SaveImageToGallery", text, {"shot.png"}},
        {"banner on", [] { demoClass::Show_Banner(); }, activity, "adshow", "()V", {}},
        {"banner off", [] { demoClass::Hide_Banner(); }, activity, "adhide", "()V", {}},
        {"small ad on", [] { demoClass::Show_Small_Ad(); }, activity, "showRectAd", "()V", {}},
        {"small ad off", [] { demoClass::Hide_Small_Ad(); }, activity, "hideRectAd", "()V", {}},
        {"small ad loaded", [] { EXPECT_FALSE(demoClass::Is_Small_Ad_Loaded()); }, activity, "isBoxLoaded", "()I", {}},
        {"video ad", [] { demoClass::ShowAdColonyAd(); }, "org/toyshop/game/abc123ActivityWithoutMoreRate",
         "showAdColonyVideoAd", "()V", {}},
        {"resume", [] { demoClass::Resume_Callback(); }, bridge, "resumeCallback", "()V", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, so the count below covers this row's call alone.
        size_t mark = game().traceMark();
        c.call();
        auto calls = game().eventsSince(mark, "java");
        // Exactly one event is required, and the fatal check also guards the calls[0] reads that
        // follow.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0]["class"], c.className);
        EXPECT_EQ(calls[0]["method"], c.method);
        EXPECT_EQ(calls[0]["signature"], c.signature);
        // A row with empty args still needs an empty list in the event; a null value there would
        // not match.
        EXPECT_EQ(calls[0]["args"], host::Json(c.args));
        EXPECT_TRUE(calls[0]["skipped"].get<bool>());
    }
}

TEST_F(BridgeTest, OperationsWithoutAJavaSideDoNothingOutward) {
    size_t mark = game().traceMark();
    demoClass::LoadQIRPromotion();
    demoClass::Initialize_AdmobBanner();
    demoClass::StartAnimation();
    demoClass::StopAnimation();
    demoClass::ConfigureAdColony();
    demoClass::isGameAvailable("puzzle");
    demoClass::checkDeviceLanguage();
    demoClass::show_chartboost();
    EXPECT_EQ(demoClass::addPath(), "");
    EXPECT_FALSE(demoClass::isAdVisible());
    EXPECT_FALSE(demoClass::isValidForAdColonyAd());
    EXPECT_FALSE(demoClass::CheckInternetConnection());
    // No channel is named here, so an event of any kind from the calls above fails the test, not
    // just a Java one.
    EXPECT_TRUE(game().eventsSince(mark).empty());
}

TEST_F(BridgeTest, TheSmallAdFlagIsStoredAndFlushed) {
    size_t mark = game().traceMark();
    demoClass::Small_Ad_Succesfully_Loaded(true);
    demoClass::Small_Ad_Succesfully_Loaded(false);
    // Each store is followed by its own flush; a single flush after both would fail.
    EXPECT_EQ(kvSince(mark), Lines({"set isSmallAdLoaded=true", "flush", "set isSmallAdLoaded=false", "flush"}));
}

// Adding 4 and then 5 makes two entries: the pair is logged, 4 + 1 equals 5, so the verdict is
// loaded and the list is emptied. Adding 4 twice keeps one entry, so nothing is logged and 4
// stays.
TEST_F(BridgeTest, ViewDataReportsNeighboursAndClearsOnceTwoAreKept) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        Lines logs;
        std::vector<int> left;
    };
    // In the last row, a wrapped INT_MAX + 1 would equal INT_MIN and pass for a neighbour; the
    // expected verdict is not loaded, so the comparison must avoid that sum.
    const Case cases[] = {
        {"one entry waits", {4}, {}, {4}},
        {"a repeat is not kept", {4, 4}, {}, {4}},
        {"neighbours load", {4, 5}, {"I: 4, I+1: 5", "Fullscreen Ad Successfully Loaded....."}, {}},
        {"a gap does not", {4, 6}, {"I: 4, I+1: 6", "Fullscreen Ad Successfully Not Loaded....."}, {}},
        {"descending does not", {5, 4}, {"I: 5, I+1: 4", "Fullscreen Ad Successfully Not Loaded....."}, {}},
        {"no overflow at the top", {INT_MAX, INT_MIN}, {"I: 2147483647, I+1: -2147483648",
                                                             "Fullscreen Ad Successfully Not Loaded....."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two rows leave 4 in the list, so each row has to begin with an empty one for
        // its own ids to decide the result.
        demoClass::viewData.clear();
        size_t mark = game().traceMark();
        for (int id : c.ids) demoClass::addViewData(id);
        EXPECT_EQ(logsSince(mark), c.logs);
        EXPECT_EQ(demoClass::viewData, c.left);
    }
}

TEST_F(BridgeTest, CheckFullAdLogsEveryPairBeforeItsVerdict) {
    // The list is filled directly because adding ids one at a time would trigger the check at the
    // second. Here 1, 2 are neighbours but 2, 4 are not: both pairs are logged, and the one gap
    // decides the verdict.
    demoClass::viewData = {1, 2, 4};
    size_t mark = game().traceMark();
    demoClass::checkFullAd();
    EXPECT_EQ(logsSince(mark), Lines({"I: 1, I+1: 2", "I: 2, I+1: 4", "Fullscreen Ad Successfully Not Loaded....."}));
    demoClass::viewData = {7, 8, 9};
    mark = game().traceMark();
    demoClass::checkFullAd();
    EXPECT_EQ(logsSince(mark), Lines({"I: 7, I+1: 8", "I: 8, I+1: 9", "Fullscreen Ad Successfully Loaded....."}));
    EXPECT_TRUE(demoClass::viewData.empty());
}

// The table the application base searches for the device's language. The search itself asks
// the Java side for the device code, so the JVM test runs it with codes of its choosing.
TEST_F(BridgeTest, TheLanguageTableHas55EntriesThreeOfThemBlankPrefixed) {
    const auto& table = GameApplication::languageTable();
    // Fatal, because the reads below index up to 54, the last valid place in a table of 55.
    ASSERT_EQ(table.size(), 55u);
    // The leading blank is part of the stored string, so trimming these three entries would fail
    // the test.
    EXPECT_EQ(table[22], " hr");
    EXPECT_EQ(table[31], " lv");
    EXPECT_EQ(table[49], " th");
    const std::pair<int, const char*> entries[] = {{0, "ad"}, {10, "de"}, {13, "en"}, {38, "pt"}, {39, "px"}, {54, "zh"}};
    for (auto [number, code] : entries) EXPECT_EQ(table[static_cast<size_t>(number)], code) << number;
    EXPECT_EQ(GameApplication::kDefaultLanguage, 13);
}

TEST_F(BridgeTest, WithoutAJavaSideBothLanguageQueriesAnswerTheDefault) {
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getCurrentLanguageID(), 13);
    EXPECT_EQ(app->getCurrentLanguage(), 13);
    // The code must be an empty string, not a null pointer: EXPECT_STREQ treats the two as
    // different.
    EXPECT_STREQ(app->getCurrentLanguageCode(), "");
}

}  // namespace

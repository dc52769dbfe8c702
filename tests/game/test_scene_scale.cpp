// The kept view scale: ScaleMyView shrinks the scene on screen for a banner, and every scene
// switch resets the outgoing scene and gives the incoming one the stored "Scale_Ratio".
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AndroidJNI.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"
#include "main.h"

namespace {

using engine::Director;
using engine::Scene;
using engine::Vec2;
using Lines = std::vector<std::string>;

// A scene holding one plain layer, as every screen's scene() builds it.
Scene* plainScene() {
    Scene* s = Scene::create();
    s->addChild(engine::Layer::create());
    return s;
}

// Each test starts with the title running at full scale and one step already played, so a later
// step belongs to the test itself.
class SceneScaleTest : public GameTest {
protected:
    void SetUp() override {
        startGame();
        game().step();  // the title is on screen
    }
    // Sends ScaleMyView and lets the queued callback run; answers the trace mark before it.
    size_t scaleView(const std::string& text) {
        // The mark comes before the call, so the log lines and store writes of the callback all
        // lie after it.
        size_t mark = game().traceMark();
        EXPECT_TRUE(game().java("ScaleMyView", text));
        game().step();
        return mark;
    }
};

// The number sent is one less than the percentage kept: 89 gives ScalePixels 90, and 90 / 100
// gives the ratio 0.9 that is stored and applied to the height.
TEST_F(SceneScaleTest, EightyNineShrinksTheTitleToNineTenthsAndStoresIt) {
    Scene* title = runningScene();
    size_t mark = scaleView("89");
    EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
    EXPECT_EQ(logsSince(mark), Lines({"Scale : 0.900000", "89 View Scale"}));
    EXPECT_EQ(kvSince(mark), Lines({"set Scale_Ratio=0.9", "flush"}));
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.9f);
    // With the anchor at the top centre, a smaller y scale pulls up the lower edge and leaves the
    // upper one where it is.
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(title->getNumberOfRunningActions(), 1u);  // the half-second scale action
    game().wait(0.6);
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);
    // Flush with the top of the window; the lowest tenth is left to the banner.
    engine::Rect box = title->nodeToWorldTransform().applyRect(engine::Rect(0, 0, 768, 1024));
    EXPECT_NEAR(box.maxY(), 1024, 1e-3);
    // 1024 * 0.9 is 921.6 high, and 1024 - 921.6 leaves 102.4 free at the bottom.
    EXPECT_NEAR(box.minY(), 102.4, 1e-3);
}

TEST_F(SceneScaleTest, TheCallbackWaitsForTheMainThreadWhole) {
    size_t mark = game().traceMark();
    ASSERT_TRUE(game().java("ScaleMyView", "89"));
    EXPECT_TRUE(logsSince(mark).empty());
    EXPECT_TRUE(kvSince(mark).empty());
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
    game().step();
    // Both lines come in the one step: the scale and the number received.
    EXPECT_EQ(logsSince(mark).size(), 2u);
}

TEST_F(SceneScaleTest, TheNextSwitchesKeepTheScale) {
    Scene* title = runningScene();
    scaleView("89");
    Scene* next = plainScene();
    Director::instance().replaceScene(next);
    // Both scenes are already changed when replaceScene returns; the step further down only makes
    // the new scene the running one.
    EXPECT_FLOAT_EQ(title->getScaleY(), 1.0f);
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);  // the scale action is stopped
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
    game().step();
    EXPECT_EQ(runningScene(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);

    Scene* pushed = plainScene();
    Director::instance().pushScene(pushed);
    game().step();
    EXPECT_FLOAT_EQ(pushed->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);  // waiting underneath at full height
    Director::instance().popScene();
    game().step();
    EXPECT_EQ(runningScene(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
}

// The title is set back to full height when it is covered, and 69 is sent while it waits. On the
// pop it takes the stored 0.7, not the scale it had before the push.
TEST_F(SceneScaleTest, ABannerChangedDuringAPushIsRespectedOnThePop) {
    Scene* title = runningScene();
    Director::instance().pushScene(plainScene());
    game().step();
    scaleView("69");
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.7f);
    Director::instance().popScene();
    game().step();
    EXPECT_EQ(runningScene(), title);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.7f);
}

TEST_F(SceneScaleTest, TransitionsAreAnchoredAtTheTopAndCarryTheScale) {
    scaleView("79");
    Scene* target = plainScene();
    auto* fade = engine::TransitionScene::create(engine::TransitionKind::FadeColor, 0.5f, target);
    ASSERT_NE(fade, nullptr);
    // Without this reference the director could free the fade once the target runs, and the last
    // scale check would read a dead object. The release at the end balances it.
    fade->retain();  // looked at after it has handed over
    EXPECT_EQ(fade->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(target->getAnchorPoint(), Vec2(0.5f, 1.0f));
    Director::instance().replaceScene(fade);
    EXPECT_FLOAT_EQ(fade->getScaleY(), 0.8f);
    // 0.6 s outlasts the 0.5 s fade, and the extra step lets the hand-over to the target take
    // effect.
    game().wait(0.6);
    game().step();
    EXPECT_EQ(runningScene(), target);
    EXPECT_FLOAT_EQ(target->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(fade->getScaleY(), 1.0f);  // reset as the outgoing scene when it handed over
    fade->release();
}

TEST_F(SceneScaleTest, ReplacingWithThePendingSceneChangesNothing) {
    Scene* next = plainScene();
    Director::instance().replaceScene(next);
    // 0.25 is a scale that no switch would set here, so it survives only if the second
    // replaceScene skips the scale step.
    next->setScaleY(0.25f);
    Director::instance().replaceScene(next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.25f);
}

TEST_F(SceneScaleTest, PoppingTheLastSceneEndsWithoutAScaleStep) {
    Scene* title = runningScene();
    scaleView("89");
    Director::instance().popScene();
    EXPECT_TRUE(Director::instance().isEnded());
    // No scene comes in, so the outgoing title is not reset to 1 and keeps its 0.9.
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.9f);
}

// 99 + 1 is 100 percent, which the title already has. The callback still logs, but with no change
// of scale it neither writes the store nor starts an action.
TEST_F(SceneScaleTest, NinetyNineAtFullHeightStoresNothing) {
    Scene* title = runningScene();
    size_t mark = scaleView("99");
    EXPECT_EQ(logsSince(mark), Lines({"Scale : 1.000000", "99 View Scale"}));
    EXPECT_TRUE(kvSince(mark).empty());
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneScaleTest, NinetyNineAfterABannerReturnsToFullHeight) {
    scaleView("89");
    size_t mark = scaleView("99");
    // Here the same 99 does change the scale, from 0.9 to 1, so the ratio is written.
    EXPECT_EQ(kvValues("Scale_Ratio", mark), Lines({"1"}));
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
}

// With the store's flag at false the anchor moves to the bottom centre: the scene keeps its lower
// edge at 0 and frees the strip at the top.
TEST_F(SceneScaleTest, ABannerAtTheTopAnchorsTheSceneAtItsBottom) {
    store().setBoolForKey("Ad_Gravity_Bottom", false);
    size_t mark = scaleView("89");
    EXPECT_EQ(runningScene()->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.9f);
    EXPECT_EQ(kvValues("Scale_Ratio", mark), Lines({"0.9"}));
    engine::Rect box = runningScene()->nodeToWorldTransform().applyRect(engine::Rect(0, 0, 768, 1024));
    EXPECT_NEAR(box.minY(), 0, 1e-3);
}

// Leading blanks and a sign are accepted, reading stops at the first character that is no digit,
// and text without a number gives 0. So "9x9" is 9, and ScalePixels becomes 10.
TEST_F(SceneScaleTest, TheTextIsReadAsTheCLibraryReadsIt) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"89", 89}, {"  42abc", 42}, {"+7", 7}, {"-3", -3}, {"abc", 0}, {"", 0}, {"9x9", 9},
        {"99999999999", INT_MAX},  // clamped where the C library's atoi would be undefined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        size_t mark = scaleView(c.text);
        Lines logs = logsSince(mark);
        ASSERT_FALSE(logs.empty());
        // The line with the number is the last one logged, whatever comes before it.
        EXPECT_EQ(logs.back(), std::to_string(c.value) + " View Scale");
        // The 1 is added after the conversion to float, since INT_MAX + 1 would overflow as an
        // int.
        EXPECT_FLOAT_EQ(ScalePixels, static_cast<float>(c.value) + 1.0f);
    }
}

TEST_F(SceneScaleTest, WithoutARunningSceneOnlyTheInputChangesAndJavaHears) {
    host::Options o = gameOptions();
    // Takes the place of the usual start, so this second startGame leaves the director without a
    // running scene.
    o.start = [] {
        toyshopResetLoadState();
        toyshopMain(nullptr);  // the entry without the launch: no scene runs
    };
    startGame(o);
    size_t mark = game().traceMark();
    game().java("ScaleMyView", "50");
    game().step();
    EXPECT_FLOAT_EQ(ScalePixels, 51.0f);
    // The "Scale :" line is missing because there is no scene to scale; the number is still
    // logged.
    EXPECT_EQ(logsSince(mark), Lines({"50 View Scale"}));
    EXPECT_TRUE(kvSince(mark).empty());
    auto calls = javaCalls("taskbarRemoveCallback", mark);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["class"], "org/toyshop/game/AndroidJNI");
    EXPECT_EQ(calls[0]["signature"], "()V");
}

// The switch stops the actions of the scene node alone and does not walk down the tree. No step
// runs after replaceScene, so the counts show the work of the switch by itself.
TEST_F(SceneScaleTest, TheStepResetsTheOutgoingSceneNodeButNotItsChildren) {
    Scene* title = runningScene();
    engine::Node* child = title->getChildren().front();
    child->runAction(engine::RotateBy::create(5.0f, 90));
    title->runAction(engine::RotateBy::create(5.0f, 90));
    Director::instance().replaceScene(plainScene());
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
}

}  // namespace

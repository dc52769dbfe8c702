// Actions over ticks: additive moves, relative and absolute turns, composites, frames.
#include "engine_fixture.h"

#include <cmath>

#include "engine/action.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {
// Checks how actions change a node as ticks pass, at 60 ticks a second. Before each test the
// fixture resets the engine, starts a scene, ticks once and adds one sprite to it. A test then
// gives that sprite actions, advances a counted number of ticks and compares the values reached,
// so the expected numbers rest on durations times 60.
class Acting : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        ticks(1);
        node = Sprite::create("a.png");
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Sprite* node = nullptr;
};

using ActionTest = Acting;
}  // namespace

// Both moves must add their own steps to the current position instead of writing absolute ones.
// After 30 ticks the node is at (130, 130), the jump makes x 1130, and the remaining half of
// MoveBy brings it to 1160. An absolute write by either move would lose the jump.
TEST_F(ActionTest, MovesAddUpWithEachOtherAndWithPositionSets) {
    node->setPosition(100, 100);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(MoveTo::create(1.0f, Vec2(100, 160)));
    ticks(30);
    node->setPosition(node->getPositionX() + 1000, node->getPositionY());
    ticks(30);
    EXPECT_NEAR(node->getPositionX(), 1160, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 160, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// RotateTo turns by at most half a circle and leaves the angle unwrapped: from 350 to 10 the
// difference of -340 becomes +20, so it ends at 370. RotateBy adds its angle as given, so 720 by
// 90 ends at 810.
TEST_F(ActionTest, RotateByIsRelativeAndRotateToTakesTheShortWay) {
    struct Case {
        float start;
        bool relative;
        float angle;
        float end;
    } cases[] = {
        {30, true, 10, 40}, {30, false, 10, 10}, {350, false, 10, 370}, {-350, false, 0, -360},
        {10, false, 350, -10}, {720, true, 90, 810},
    };
    for (auto& c : cases) {
        node->stopAllActions();
        node->setRotation(c.start);
        node->runAction(c.relative ? static_cast<Action*>(RotateBy::create(0.5f, c.angle))
                                   : static_cast<Action*>(RotateTo::create(0.5f, c.angle)));
        // Half a second is 30 ticks; the extra one leaves room for rounding.
        ticks(31);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3) << c.start << (c.relative ? " by " : " to ") << c.angle;
    }
}

TEST_F(ActionTest, TurnsMadeOneAfterAnotherAddUp) {
    node->setRotation(30);
    node->runAction(Sequence::of(RotateBy::create(0.5f, 10), RotateBy::create(0.5f, 10)));
    ticks(61);
    EXPECT_NEAR(node->getRotation(), 50, 1e-3);
}

// The counts are exact. A zero delay still takes one tick, a null ends the sequence's list (30 +
// 15 ticks, the 9 seconds ignored), and a spawn lasts as long as its longest part.
TEST_F(ActionTest, DurationsEndInTheFirstTickPastThem) {
    struct Case {
        std::function<FiniteAction*()> make;
        int ticks;
    } cases[] = {
        {[] { return DelayTime::create(0); }, 1},
        {[] { return DelayTime::create(1.0f); }, 60},
        {[] { return Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.25f), nullptr, DelayTime::create(9)}); }, 45},
        {[] { return Spawn::of(MoveBy::create(1.0f, Vec2(1, 0)), ScaleTo::create(0.5f, 2)); }, 60},
        {[] { return Repeat::create(DelayTime::create(0.2f), 3); }, 36},
        {[] { return Ease::create(EaseKind::BounceOut, MoveBy::create(0.3f, Vec2(3, 0))); }, 18},
    };
    for (auto& c : cases) {
        node->runAction(c.make());
        int n = 0;
        // The cap makes an action that never ends fail the count instead of hanging the run.
        while (node->getNumberOfRunningActions() > 0 && n < 1000) {
            ticks(1);
            ++n;
        }
        EXPECT_EQ(n, c.ticks);
    }
}

// The stopped sequence must not reach its second call, which would make the count 101, while the
// move started inside the call must still run to its end.
TEST_F(ActionTest, ACallStepMayStopItsOwnNodeAndStartOthers) {
    int calls = 0;
    node->runAction(Sequence::of(DelayTime::create(0.1f), CallFunc::create([&] {
                                     ++calls;
                                     node->stopAllActions();
                                     node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
                                 }),
                                 CallFunc::create([&] { calls += 100; })));
    ticks(20);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

// The checks read only the counter and the scene, since the scene no longer holds the node.
TEST_F(ActionTest, ACallStepMayRemoveItsNode) {
    int calls = 0;
    node->runAction(Sequence::of(CallFunc::create([&] { node->removeFromParent(); }),
                                 CallFunc::create([&] { ++calls; })));
    ticks(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A body of no length must neither loop within one tick nor skip one.
TEST_F(ActionTest, RepeatForeverOfANoLengthBodyRunsItOnceATick) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    ticks(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, StopAllLeavesTheValuesReachedAndSparesChildren) {
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    node->runAction(ScaleTo::create(1.0f, 3.0f));
    ticks(30);
    node->stopAllActions();
    // Halfway from 1 to 3; stopping neither jumps to the end nor goes back.
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-3);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, FrameAnimationShowsEachPictureAndLeavesTheLast) {
    TextureCache::instance().setPlaceholderSize("f1.png", 10, 10);
    TextureCache::instance().setPlaceholderSize("f2.png", 20, 30);
    Animation* anim = Animation::create(0.2f);
    anim->addFrameWithFile("f1.png");
    anim->addFrameWithFile("f2.png");
    node->setFlippedX(true);
    node->setScale(2);
    node->runAction(Animate::create(anim));
    ticks(1);
    EXPECT_EQ(node->pictureName(), "f1.png");
    // Tick 13 is just past the 0.2 seconds (12 ticks) given to the animation.
    ticks(12);
    EXPECT_EQ(node->pictureName(), "f2.png");
    EXPECT_EQ(node->getContentSize(), Size(20, 30));
    ticks(20);
    EXPECT_EQ(node->pictureName(), "f2.png");
    EXPECT_TRUE(node->isFlippedX());
    EXPECT_EQ(node->getScaleX(), 2);
}

TEST_F(ActionTest, ActionsRunOnHiddenNodesAndFadesEndExactly) {
    node->setVisible(false);
    node->runAction(FadeTo::create(0.5f, 128));
    ticks(30);
    // Compared without tolerance: the last tick must land on the target itself.
    EXPECT_EQ(node->getOpacity(), 128);
}

TEST_F(ActionTest, EasingCurvesStartAndEndInPlace) {
    // The loop covers every kind only while ElasticInOut is the last one in the enum.
    for (int k = 0; k <= static_cast<int>(EaseKind::ElasticInOut); ++k) {
        auto kind = static_cast<EaseKind>(k);
        float p = (kind == EaseKind::ElasticIn || kind == EaseKind::ElasticOut || kind == EaseKind::ElasticInOut) ? 0.3f : 2.0f;
        EXPECT_NEAR(easeValue(kind, 0, p), 0, 2e-3) << k;
        EXPECT_NEAR(easeValue(kind, 1, p), 1, 2e-3) << k;
    }
    EXPECT_GT(easeValue(EaseKind::BackOut, 0.7f, 2), 1.0f);  // the overshoot
}

// Timers on the tick clock.
#include "engine_fixture.h"

#include "engine/node.h"

using namespace engine;

namespace {
// Leaves a plain node in a running scene, so timers set on it start counting at once.
class Stage : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        ticks(1);
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

using SchedulerTest = Stage;
}  // namespace

// A delay ends in the first whole tick that covers it: 0.51 s is 30.6 ticks and so fires in tick
// 31. A zero delay still waits for the next tick.
TEST_F(SchedulerTest, DelaysAreReachedInTheFirstTickAtOrPastThem) {
    struct Case {
        float delay;
        int tick;  // the tick (counted from the scheduling one) that fires
    } cases[] = {{0.0f, 1}, {1.0f / 60, 1}, {0.5f, 30}, {1.0f, 60}, {0.51f, 31}, {5.0f, 300}};
    for (auto& c : cases) {
        int firedAt = -1, n = 0;
        node->scheduleOnce([&](float) { firedAt = n; }, c.delay, "once");
        // The bound ends the loop with firedAt at -1 if the timer never fires.
        while (firedAt < 0 && n < 1000) {
            ++n;
            ticks(1);
        }
        EXPECT_EQ(firedAt, c.tick) << c.delay;
    }
}

// The second call under the pending key changes neither callback nor time: the first fires at tick
// 60, and nothing is added for tick 90.
TEST_F(SchedulerTest, ScheduleOnceKeepsAPendingTimerAndItsTime) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "step");
    ticks(30);
    node->scheduleOnce([&](float) { fired += 100; }, 1.0f, "step");
    ticks(30);
    EXPECT_EQ(fired, 1);
    ticks(60);
    EXPECT_EQ(fired, 1);
}

// The key must already be free while the callback runs, or the new timer would be dropped as a
// duplicate.
TEST_F(SchedulerTest, AOneShotMayScheduleItselfFromInside) {
    int fired = 0;
    std::function<void(float)> again = [&](float) {
        if (++fired < 3) node->scheduleOnce(again, 0.0f, "self");
    };
    node->scheduleOnce(again, 0.0f, "self");
    ticks(5);
    EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, RepeatingTimerFiresAfterItsDelayThenRepeatMoreTimes) {
    std::vector<int64_t> at;
    // An interval of 0.5 s, two repeats and a first delay of 1 s give 1 + 2 firings, at ticks 60,
    // 90 and 120.
    node->schedule([&](float) { at.push_back(director().tickCount()); }, 0.5f, "rep", 2, 1.0f);
    int64_t start = director().tickCount();
    ticks(300);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0] - start, 60);
    EXPECT_EQ(at[1] - start, 90);
    EXPECT_EQ(at[2] - start, 120);
}

TEST_F(SchedulerTest, UnschedulingRestartsTheDelayAndUnknownKeysAreHarmless) {
    int fired = 0;
    node->unschedule("nothing");
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "k");
    ticks(50);
    node->unschedule("k");
    node->scheduleOnce([&](float) { ++fired; }, 1.0f, "k");
    ticks(50);
    // 100 ticks have passed since the first call but only 50 since the second, which counts
    // afresh.
    EXPECT_EQ(fired, 0);
    ticks(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, TimersOnNodesNotYetRunningWaitForTheirEntry) {
    Node* later = Node::create();
    later->retain();  // not in a scene yet: the frame's pool would free it
    int fired = 0;
    later->scheduleOnce([&](float) { ++fired; }, 0.5f, "k");
    ticks(100);
    // Ticks spent outside the scene do not count towards the 30 the timer needs.
    EXPECT_EQ(fired, 0);
    scene->addChild(later);
    ticks(29);
    EXPECT_EQ(fired, 0);
    ticks(1);
    EXPECT_EQ(fired, 1);
    later->release();
}

TEST_F(SchedulerTest, RemovingANodeStopsItsTimersUnlessKept) {
    int fired = 0;
    // Our own reference keeps the node alive while it has no parent.
    node->retain();
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    node->removeFromParent();
    scene->addChild(node);
    ticks(20);
    EXPECT_EQ(fired, 0);
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    // Passing false keeps the timer, which goes on once the node is back in the scene.
    node->removeFromParent(false);
    scene->addChild(node);
    ticks(20);
    EXPECT_EQ(fired, 1);
    node->release();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrder) {
    std::vector<int> order;
    struct U : Node {
        std::vector<int>* out = nullptr;
        int id = 0;
        void update(float) override { out->push_back(id); }
    };
    U* a = makeAutoreleased<U>();
    U* b = makeAutoreleased<U>();
    U* c = makeAutoreleased<U>();
    for (auto [u, id] : {std::pair<U*, int>{a, 1}, {b, 2}, {c, 3}}) {
        u->out = &order;
        u->id = id;
        scene->addChild(u);
    }
    // The lower number runs first, so a comes last although it was scheduled first; b and c tie
    // and keep their order.
    a->scheduleUpdate(5);
    b->scheduleUpdate(0);
    c->scheduleUpdate(0);
    ticks(1);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

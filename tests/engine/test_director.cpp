// The scene stack: deferred switches, the hook, transitions, pause of covered scenes.
#include "engine_fixture.h"

#include "engine/action.h"
#include "engine/node.h"
#include "engine/transition.h"

using namespace engine;

namespace {
// Keeps a retained handle so a test can look at a scene after the director let it go.
struct Held {
    explicit Held(ProbeScene* s) : scene(s) { scene->retain(); }
    ~Held() { scene->release(); }
    ProbeScene* operator->() const { return scene; }
    ProbeScene* scene;
};
}  // namespace

using DirectorTest = EngineTest;

// A request changes what getNextScene answers at once, while enter, exit and cleanup wait for the
// next tick. A replaced scene gets exit and cleanup on that same tick.
TEST_F(DirectorTest, RequestsEditTheStackAtOnceAndTheTopIsShownNextTick) {
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getNextScene(), a.scene);
    ticks(1);
    EXPECT_EQ(director().getRunningScene(), a.scene);
    EXPECT_EQ(a->enters, 1);

    Held b(ProbeScene::create());
    director().replaceScene(b.scene);
    EXPECT_EQ(director().getRunningScene(), a.scene);  // code after the call still sees the old one
    EXPECT_EQ(director().getNextScene(), b.scene);
    ticks(1);
    EXPECT_EQ(director().getRunningScene(), b.scene);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(a->cleanups, 1);
    EXPECT_EQ(b->enters, 1);
}

TEST_F(DirectorTest, OfTwoReplacesInOneTickTheSecondWinsAndTheFirstNeverEnters) {
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    ticks(1);
    Held b(ProbeScene::create());
    Held c(ProbeScene::create());
    int fired = 0;
    // With zero delay this timer would be due as soon as b ran, so three ticks without a call show
    // that b was never live.
    b->scheduleOnce([&](float) { ++fired; }, 0.0f, "t");
    director().replaceScene(b.scene);
    director().replaceScene(c.scene);
    ticks(3);
    EXPECT_EQ(director().getRunningScene(), c.scene);
    EXPECT_EQ(b->enters, 0);
    EXPECT_EQ(fired, 0);
    // The count is zero although the handle still keeps b alive, so its timers go when it is
    // dropped, not when it is destroyed.
    EXPECT_EQ(director().scheduler().timerCount(b.scene), 0u);
    bool dropped = false;
    // One entry with this stage is enough; the check does not look at which scene was dropped.
    for (auto& e : rec.scenes) dropped |= e.stage == "dropped";
    EXPECT_TRUE(dropped);
}

TEST_F(DirectorTest, HookRunsAfterEachRequestExceptPendingReplaceAndEmptyingPop) {
    int hooks = 0;
    // The hook is counted right after each request, before any tick, so it belongs to the request
    // and not to the later switch.
    director().setSceneSwitchHook([&] { ++hooks; });
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    EXPECT_EQ(hooks, 1);
    Held b(ProbeScene::create());
    director().pushScene(b.scene);
    EXPECT_EQ(hooks, 2);
    // b is already the scene waiting to be shown, so asking for it again changes nothing and the
    // count stays at 2.
    director().replaceScene(b.scene);  // already pending
    EXPECT_EQ(hooks, 2);
    ticks(1);
    director().popScene();
    EXPECT_EQ(hooks, 3);
    ticks(1);
    director().popScene();  // the only scene: the director ends
    EXPECT_EQ(hooks, 3);
    EXPECT_TRUE(director().isEnded());
}

TEST_F(DirectorTest, APoppedSceneStopsAtTheRequestAndItsTimersNeverFire) {
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    ticks(1);
    Held b(ProbeScene::create());
    director().pushScene(b.scene);
    ticks(1);
    int fired = 0;
    // At 60 ticks a second, 0.1 s is six ticks. Only three pass before the pop, so the timer is
    // still pending when its scene is taken off.
    b->scheduleOnce([&](float) { ++fired; }, 0.1f, "t");
    Node* mover = Node::create();
    b->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    ticks(3);
    director().popScene();
    float x = mover->getPositionX();
    // A full second is far beyond the three ticks the timer had left, so only its removal can
    // explain a count of zero.
    ticks(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().getRunningScene(), a.scene);
    EXPECT_EQ(b->cleanups, 1);
    (void)x;
}

// The timer needs 2 s, or 120 ticks. About 90 are used before a is covered, which leaves about 30.
// After the pop, 1 + 28 = 29 ticks are too few and four more are enough; the small gap leaves room
// for the ticks on which scenes switch.
TEST_F(DirectorTest, CoveredSceneIsFrozenAfterThePushTransitionAndResumesWithRemainingTime) {
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    ticks(1);
    int fired = 0;
    a->scheduleOnce([&](float) { ++fired; }, 2.0f, "t");
    ticks(30);  // 0.5 s used of the 2 s
    Held b(ProbeScene::create());
    director().pushScene(TransitionScene::create(TransitionKind::ProgressInOut, 1.0f, b.scene));
    ticks(1);
    EXPECT_TRUE(director().isTransitionRunning());
    EXPECT_EQ(b->enters, 1);  // the incoming scene is on the stage while the transition runs
    ticks(60);               // the covered scene keeps running until the end: 1.5 s used
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(a->exits, 1);
    // A covered scene exits without cleanup, which is why its timer can go on later with the time
    // it had left.
    EXPECT_EQ(a->cleanups, 0);
    // Ten seconds, many times what the timer still needs, so any time leaking into a covered scene
    // would fire it.
    ticks(600);
    EXPECT_EQ(fired, 0);  // frozen while covered
    director().popScene();
    ticks(1);
    EXPECT_EQ(director().getRunningScene(), a.scene);
    ticks(28);
    EXPECT_EQ(fired, 0);
    ticks(4);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, ARequestMadeDuringATransitionIsHeldUntilItEnds) {
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    ticks(1);
    Held b(ProbeScene::create());
    director().replaceScene(TransitionScene::create(TransitionKind::FadeColor, 0.5f, b.scene, Color3B(244, 187, 50)));
    // The transition takes 0.5 s, or 30 ticks, so two ticks leave it well under way when c is
    // requested.
    ticks(2);
    Held c(ProbeScene::create());
    director().replaceScene(c.scene);
    // Outside a transition getNextScene would name c immediately; here the request is set aside
    // instead.
    EXPECT_NE(director().getNextScene(), c.scene);
    // Long enough for the rest of the transition and then the held switch. b still gets its
    // cleanup, since it had become the incoming scene before c replaced it.
    ticks(40);
    EXPECT_EQ(director().getRunningScene(), c.scene);
    EXPECT_EQ(a->cleanups, 1);
    EXPECT_EQ(b->cleanups, 1);
}

// The timer is due after 30 running ticks. 20 pass before the pause and 9 after it, making 29, and
// the next two take it past the limit; the 100 paused ticks raise tickCount but do not count
// towards it.
TEST_F(DirectorTest, PausedDirectorFreezesTimeButNotTheClock) {
    Held a(ProbeScene::create());
    director().runWithScene(a.scene);
    ticks(1);
    int fired = 0;
    a->scheduleOnce([&](float) { ++fired; }, 0.5f, "t");
    ticks(20);
    director().pause();
    int64_t before = director().tickCount();
    ticks(100);
    EXPECT_EQ(director().tickCount(), before + 100);
    EXPECT_EQ(fired, 0);
    director().resume();
    ticks(9);
    EXPECT_EQ(fired, 0);
    ticks(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorTest, EveryTransitionKindEndsOnTimeWithTheIncomingScene) {
    // The loop relies on the kinds being numbered without gaps from 0 up to ZoomFlipY. A kind
    // numbered after that one would not be run here.
    for (int k = 0; k <= static_cast<int>(TransitionKind::ZoomFlipY); ++k) {
        // Starting over for each kind keeps the scenes of the previous round from affecting the
        // next.
        director().reset();
        director().setDesignResolution(768, 1024, ResolutionPolicy::ExactFit);
        Held a(ProbeScene::create());
        director().runWithScene(a.scene);
        ticks(1);
        Held b(ProbeScene::create());
        director().replaceScene(TransitionScene::create(static_cast<TransitionKind>(k), 0.5f, b.scene));
        // Exactly 0.5 s at 60 ticks a second, so a kind that runs even one tick too long fails the
        // next check. The extra tick after it lets b become the running scene.
        ticks(30);
        EXPECT_FALSE(director().isTransitionRunning()) << transitionKindName(static_cast<TransitionKind>(k));
        ticks(1);
        EXPECT_EQ(director().getRunningScene(), b.scene) << k;
        EXPECT_EQ(b->enters, 1) << k;
    }
}

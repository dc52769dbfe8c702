// The gesture layer's recogniser, driven by touch sequences on the frame clock.
#include <string>
#include <vector>

#include "XTLayer.h"
#include "kit_fixture.h"

using engine::Vec2;

namespace {
// %g prints whole coordinates without decimals, so a tap at (300, 400) becomes "tap 300 400", the
// exact text the expected lists hold.
std::string pt(const char* what, Vec2 p) { return engine::format("%s %g %g", what, p.x, p.y); }

// Records every hook; the gesture hooks separately from the phase hooks.
class GestureProbe : public XTLayer {
public:
    static GestureProbe* create() { return engine::makeAutoreleased<GestureProbe>(); }
    // Touch goes on here, once the base init has succeeded, so a new probe already listens and the
    // tests need no call of their own for it.
    bool init() override {
        if (!XTLayer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void xtTapGesture(Vec2 p) override { gestures.push_back(pt("tap", p)); }
    void xtDoubleTapGesture(Vec2 p) override { gestures.push_back(pt("double", p)); }
    void xtLongTapGesture(Vec2 p) override { gestures.push_back(pt("long", p)); }
    // The direction indexes names directly, so the table must keep the numeric order of
    // XTTouchDirection. Speed is distance per millisecond: 300 units in 12 ticks (200 ms) print as
    // "1.50", and in 29 ticks (483.3 ms) as "0.62".
    void xtSwipeGesture(XTTouchDirection d, float distance, float speed) override {
        static const char* const names[] = {"R", "L", "D", "U"};
        gestures.push_back(engine::format("swipe %s %g %.2f", names[d], distance, speed));
    }
    void xtTouchesBegan(Vec2 p) override { phases.push_back(pt("began", p)); }
    void xtTouchesMoved(Vec2 p) override { phases.push_back(pt("moved", p)); }
    void xtTouchesEnded(Vec2 p) override { phases.push_back(pt("ended", p)); }
    // The list overloads write to the same vector as the point overloads above, so phases also
    // shows the order in which the layer calls the two kinds.
    void xtTouchesBegan(const std::vector<engine::Touch*>& t, engine::Event* e) override { list("began", t, e); }
    void xtTouchesMoved(const std::vector<engine::Touch*>& t, engine::Event* e) override { list("moved", t, e); }
    void xtTouchesEnded(const std::vector<engine::Touch*>& t, engine::Event* e) override { list("ended", t, e); }

    std::vector<std::string> gestures;
    std::vector<std::string> phases;

private:
    // A null event adds " no event" to the entry, which would fail the phase test, as that expects
    // plain "list 1" entries.
    void list(const char* what, const std::vector<engine::Touch*>& t, engine::Event* e) {
        phases.push_back(engine::format("%s list %zu%s", what, t.size(), e ? "" : " no event"));
    }
};

// A derived scene that also takes its drags on a one-by-one listener of its own.
class DragProbe : public GestureProbe {
public:
    static DragProbe* create() { return engine::makeAutoreleased<DragProbe>(); }
    using GestureProbe::xtTouchesBegan;
    // This listener is added beside the one that GestureProbe's init switches on, so one touch can
    // reach both. The lambda passes a Touch*, which picks the bool overload below.
    bool init() override {
        if (!GestureProbe::init()) return false;
        auto* l = engine::TouchOneByOneListener::create();
        l->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return xtTouchesBegan(t, e); };
        director().eventDispatcher().addWithSceneGraphPriority(l, this);
        return true;
    }
    // A new overload, not an override: the base versions take a point or a list. Declaring the
    // name here would hide those, hence the using declaration above.
    virtual bool xtTouchesBegan(engine::Touch*, engine::Event*) {
        ++ownBegan;
        return true;
    }
    int ownBegan = 0;

private:
    static engine::Director& director() { return engine::Director::instance(); }
};

// One step of a touch sequence: what finger 0 (or `finger`) does, then how many ticks pass.
struct Step {
    char what;  // d down, m move, u up, c cancel
    float x, y;
    int ticks;
    int finger = 0;
};

struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    // An empty list means the sequence must report nothing. The vectors are compared whole, so
    // order and repeats count too.
    std::vector<std::string> expected;
};

class XTLayerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        probe = GestureProbe::create();
        root->addChild(probe);
    }
    // Ticks pass after the action, so the time between two steps is the tick count of the earlier
    // one: {'d', 300, 400, 3} followed by a 'u' is a hold of 3 ticks, 50 ms. The 30 ticks that
    // close each case outlast the wait before a tap is reported.
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.what == 'd') down(s.x, s.y, s.finger);
            if (s.what == 'm') move(s.x, s.y, s.finger);
            if (s.what == 'u') up(s.x, s.y, s.finger);
            if (s.what == 'c') cancel(s.x, s.y, s.finger);
            tick(s.ticks);
        }
    }
    GestureProbe* probe = nullptr;
};

// 12 ticks are exactly 200 ms on the frame clock, 30 ticks 500 ms, 120 ticks 2000 ms.
const std::vector<GestureCase> kGestureCases = {
    {"tap", {{'d', 300, 400, 3}, {'u', 300, 400, 30}}, {"tap 300 400"}},
    {"flick right in 200 ms", {{'d', 100, 500, 6}, {'m', 250, 500, 6}, {'u', 400, 500, 30}}, {"swipe R 300 1.50"}},
    {"the same flick in 600 ms moved, so it reports nothing",
     {{'d', 100, 500, 18}, {'m', 250, 500, 18}, {'u', 400, 500, 30}},
     {}},
    {"swipe left", {{'d', 400, 500, 6}, {'m', 250, 500, 6}, {'u', 100, 500, 30}}, {"swipe L 300 1.50"}},
    {"swipe up", {{'d', 300, 200, 12}, {'u', 300, 600, 30}}, {"swipe U 400 2.00"}},
    {"swipe down", {{'d', 300, 600, 12}, {'u', 300, 200, 30}}, {"swipe D 400 2.00"}},
    {"exactly 500 ms is no swipe but a tap", {{'d', 100, 500, 30}, {'u', 400, 500, 30}}, {"tap 400 500"}},
    {"just under 500 ms is a swipe", {{'d', 100, 500, 29}, {'u', 400, 500, 30}}, {"swipe R 300 0.62"}},
    {"a diagonal is never a swipe", {{'d', 100, 100, 6}, {'u', 400, 400, 30}}, {"tap 400 400"}},
    {"too short a distance is a tap", {{'d', 100, 500, 6}, {'u', 300, 500, 30}}, {"tap 300 500"}},
    {"held 2000 ms is one long tap", {{'d', 300, 400, 120}, {'u', 300, 400, 30}}, {"long 300 400"}},
    {"held just under 2000 ms is a tap", {{'d', 300, 400, 119}, {'u', 300, 400, 30}}, {"tap 300 400"}},
    {"double tap", {{'d', 300, 400, 3}, {'u', 300, 400, 5}, {'d', 310, 400, 3}, {'u', 310, 400, 30}}, {"double 310 400"}},
    {"second tap ending 15 ticks after the first still counts",
     {{'d', 300, 400, 3}, {'u', 300, 400, 11}, {'d', 300, 400, 4}, {'u', 300, 400, 30}},
     {"double 300 400"}},
    {"second tap ending 16 ticks after the first is a tap of its own",
     {{'d', 300, 400, 3}, {'u', 300, 400, 12}, {'d', 300, 400, 4}, {'u', 300, 400, 30}},
     {"tap 300 400", "tap 300 400"}},
    {"a third tap suppresses the report",
     {{'d', 300, 400, 2}, {'u', 300, 400, 2}, {'d', 300, 400, 2}, {'u', 300, 400, 2}, {'d', 300, 400, 2},
      {'u', 300, 400, 30}},
     {}},
    {"a single tap that moved reports nothing", {{'d', 300, 400, 2}, {'m', 301, 400, 2}, {'u', 301, 400, 30}}, {}},
    {"a double tap that moved is still a double tap",
     {{'d', 300, 400, 2}, {'m', 302, 400, 2}, {'u', 302, 400, 2}, {'d', 300, 400, 2}, {'m', 303, 400, 2},
      {'u', 303, 400, 30}},
     {"double 303 400"}},
    {"a cancelled touch reports nothing", {{'d', 300, 400, 3}, {'c', 300, 400, 30}}, {}},
    {"a cancel during the wait leaves the count", {{'d', 300, 400, 3}, {'u', 300, 400, 3}, {'d', 300, 400, 3},
                                                   {'c', 300, 400, 30}},
     {"tap 300 400"}},
    {"a swipe during the wait does not count, but its end point is the tap's",
     {{'d', 300, 400, 2}, {'u', 300, 400, 2}, {'d', 100, 500, 6}, {'u', 400, 500, 30}},
     {"swipe R 300 3.00", "tap 400 500"}},
    {"a second finger restarts the start point and time",
     {{'d', 100, 500, 100, 0}, {'d', 700, 500, 12, 1}, {'u', 100, 500, 30, 0}},
     {"swipe L 600 3.00"}},
};
}  // namespace

TEST_F(XTLayerTest, RecognisesTouchSequences) {
    for (const GestureCase& c : kGestureCases) {
        SCOPED_TRACE(c.name);
        probe->gestures.clear();
        play(c.steps);
        EXPECT_EQ(probe->gestures, c.expected);
        // Lift any finger still down so the next case starts clean.
        up(700, 500, 1);
        // All cases share one probe, so a tap count left waiting would spoil the next case. These
        // 500 ms outlast the quarter-second wait, and whatever is reported meanwhile is dropped by
        // the clear below.
        tick(30);
        probe->gestures.clear();
    }
}

TEST_F(XTLayerTest, TapIsReportedAQuarterSecondAfterItEnds) {
    play({{'d', 300, 400, 3}, {'u', 300, 400, 1}});
    // One tick has already passed since the lift, so this makes 15 since the up call, and the
    // report comes on the 16th. That agrees with the table, where a second tap ending 15 ticks
    // after the first joins it and one ending after 16 does not.
    tick(14);
    EXPECT_TRUE(probe->gestures.empty()) << "14 ticks after the lift's tick";
    tick(1);
    EXPECT_EQ(probe->gestures, std::vector<std::string>{"tap 300 400"}) << "15 ticks: 0.25 s";
    // Long enough for two more waits to run out, so a timer that repeated would show up as extra
    // entries.
    tick(30);
    EXPECT_EQ(probe->gestures.size(), 1u) << "the wait runs once";
}

TEST_F(XTLayerTest, PhasesGoToThePointHookThenTheListHookInTheLayersSpace) {
    // The offset separates the layer's own coordinates from the touch's: (300, 400) less (100, 50)
    // is (200, 350). The closing 'c' comes after the lift and must add no entry.
    probe->setPosition(100, 50);
    play({{'d', 300, 400, 2}, {'m', 320, 400, 2}, {'u', 340, 400, 2}, {'c', 340, 400, 2}});
    EXPECT_EQ(probe->phases, (std::vector<std::string>{"began 200 350", "began list 1", "moved 220 350",
                                                        "moved list 1", "ended 240 350", "ended list 1"}));
}

TEST_F(XTLayerTest, EngineSwitchAndXtTouchEnabledShareOneState) {
    auto& dispatcher = director().eventDispatcher();
    // True without a call in this test, because the probe's init switched touch on. The next line
    // is therefore already the second switch-on.
    EXPECT_TRUE(probe->isTouchEnabled());
    probe->xtTouchEnabled(true);
    EXPECT_EQ(dispatcher.listenerCount(probe), 1u) << "switching on twice registers once";
    probe->xtTouchEnabled(false);
    EXPECT_FALSE(probe->isTouchEnabled());
    EXPECT_EQ(dispatcher.listenerCount(probe), 0u);
    probe->setTouchEnabled(true);
    probe->xtTouchEnabled(true);
    EXPECT_EQ(dispatcher.listenerCount(probe), 1u);
    play({{'d', 300, 400, 3}, {'u', 300, 400, 30}});
    EXPECT_EQ(probe->gestures, std::vector<std::string>{"tap 300 400"});
}

TEST_F(XTLayerTest, OneByOneModeStillRecognisesAndSwallows) {
    int behind = 0;
    auto* l = engine::TouchOneByOneListener::create();
    // Counts a touch that gets past the probe and claims it, so a zero at the end shows that the
    // probe kept them all.
    l->onTouchBegan = [&behind](engine::Touch*, engine::Event*) { return ++behind > 0; };
    director().eventDispatcher().addWithSceneGraphPriority(l, root);
    probe->xtTouchMode(engine::Layer::TouchMode::OneByOne);
    EXPECT_EQ(probe->getTouchMode(), engine::Layer::TouchMode::OneByOne);
    // Changing the mode must leave a single registration, not add a second one beside the first.
    EXPECT_EQ(director().eventDispatcher().listenerCount(probe), 1u);
    play({{'d', 300, 200, 12}, {'u', 300, 600, 30}, {'d', 300, 400, 3}, {'u', 300, 400, 30}});
    EXPECT_EQ(probe->gestures, (std::vector<std::string>{"swipe U 400 2.00", "tap 300 400"}));
    EXPECT_EQ(behind, 0) << "the layer takes every touch offered to it";
}

TEST_F(XTLayerTest, LeavingTheStageSwitchesTheRecogniserOffForGood) {
    auto* drag = DragProbe::create();
    root->addChild(drag);
    play({{'d', 300, 400, 3}, {'u', 300, 400, 30}});
    EXPECT_EQ(drag->gestures.size(), 1u);
    // Both counts rise from the same tap: claiming the touch in the one-by-one listener does not
    // keep it from the recogniser.
    EXPECT_EQ(drag->ownBegan, 1);

    // Another scene on top takes the layer off the stage, and popping it brings the layer back.
    // The ticks after each call let the change take effect.
    director().pushScene(engine::Scene::create());
    tick(2);
    director().popScene();
    tick(2);
    EXPECT_FALSE(drag->isTouchEnabled());
    drag->gestures.clear();
    play({{'d', 300, 400, 3}, {'u', 300, 400, 30}});
    EXPECT_TRUE(drag->gestures.empty()) << "no gesture hook after the layer came back";
    EXPECT_EQ(drag->ownBegan, 2) << "the class's own listener was only paused";

    // Coming back does not restore the switch, so gestures need this explicit call to start again.
    drag->setTouchEnabled(true);
    play({{'d', 300, 400, 3}, {'u', 300, 400, 30}});
    EXPECT_EQ(drag->gestures, std::vector<std::string>{"tap 300 400"});
}

// The shop counter played through the host driver: customers, the toy of each visit, the tap,
// the hand-over globals, the return and exit of the repaired toy, the buttons and long sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Boxing_Character.h"
#include "Car_Character.h"
#include "Car_Layer.h"
#include "Coustom.h"
#include "CustomerFigure.h"
#include "GameGlobals.h"
#include "Key_Character.h"
#include "Main_Character_Back.h"
#include "Main_Character_Layer.h"
#include "Robot_Battery_View_Character.h"
#include "Robot_Battery_View_Layer.h"
#include "Second_Character_Back.h"
#include "Second_Character_Layer.h"
#include "Spaceship_Character.h"
#include "Spaceship_Layer.h"
#include "TaddyFox_Character.h"
#include "TaddyFox_Layer.h"
#include "Taddy_Character.h"
#include "Taddy_Layer.h"
#include "TaddyGiraffe_Character.h"
#include "TaddyGiraffe_Layer.h"
#include "TaddyPanda_Character.h"
#include "TaddyPanda_Layer.h"
#include "driver.h"
#include "game_fixture.h"
#include "key_Layer.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"

namespace {

using engine::Director;
using engine::Node;

std::string sizeTable() {
    return repoPath("assets/sizes.txt");
}

void resetHandOver() {
    TOY_RANDOM_DIGIT = 0;
    RANDOM_TADDY = 1;
    RANDOM_Key = 1;
    RANDOM_KEY_LEVEL = 1;
    taddy_no = 0;
    Car_Selection = 2;
    boxing_int = 0;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    stiker_1 = stiker_2 = Stiker_Globel = count_stiker = 0;
    music = effects = 1;
}

// A broken or repaired figure for a kind whose own figures are not in the game yet. Like the
// real ones it is a full-window layer with a key listener, so leaks would show in the counts.
class StandInToy : public engine::Layer {
public:
    static StandInToy* create() { return engine::makeAutoreleased<StandInToy>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto* keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [](int, engine::Event*) {};
        Director::instance().eventDispatcher().addWithSceneGraphPriority(keys, this);
        return true;
    }
};

struct Push {
    int kind = 0;
    int fault = 0;
};
std::vector<Push> pushes;  // the repair scenes the stand-in kinds were asked for

// The number each kind's broken figure reports in TOY_RANDOM_DIGIT (robot and car: the counter's own).
int reportedFault(int kind) {
    switch (kind) {
        case Coustom::kClockworkBoy: return RANDOM_Key;
        case Coustom::kSpaceship: return RANDOM_KEY_LEVEL;
        case Coustom::kRobot:
        case Coustom::kCar: return TOY_RANDOM_DIGIT;
        default: return RANDOM_TADDY;
    }
}

// A stand-in table entry with the positions, scale and scene count of the kind, and the kind's
// own draw when given.
Coustom::ToyKind standIn(int code, int faults, std::function<void()> draw = {}) {
    Coustom::ToyKind kind;
    kind.code = code;
    kind.draw = std::move(draw);
    kind.makeBroken = [] { return StandInToy::create(); };
    const bool springBox = code == Coustom::kSpringBox;
    if (!springBox) {
        kind.randomLoad = [code](Node*) { TOY_RANDOM_DIGIT = reportedFault(code); };
        kind.makeRepaired = [] { return StandInToy::create(); };
    }
    kind.fault = springBox ? std::function<int()>([]() -> int { return boxing_int; })
                           : std::function<int()>([]() -> int { return TOY_RANDOM_DIGIT; });
    for (int f = 1; f <= faults; ++f)
        kind.scenes.push_back({[code, f] {
                                   pushes.push_back({code, f});
                                   return engine::Scene::create();
                               },
                               ""});
    const bool wheeled = code == Coustom::kRobot || code == Coustom::kCar;
    const float y = springBox ? -50 : wheeled ? -180 : -220;
    kind.start = engine::Vec2(-600, y);
    kind.end = engine::Vec2(-100, y);
    kind.scale = springBox ? 0.8f : 0.4f;
    return kind;
}

const std::vector<std::pair<int, int>> kKindFaults = {{1, 7}, {2, 7}, {3, 4}, {4, 7}, {5, 7},
                                                      {6, 4}, {7, 3}, {11, 4}, {12, 3}};

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedKinds = Coustom::toyKinds();
        savedRotation = Coustom::visitRotation();
        resetHandOver();
        pushes.clear();
    }
    void TearDown() override {
        driver.reset();
        Coustom::toyKinds() = savedKinds;
        Coustom::visitRotation() = savedRotation;
        resetHandOver();
    }

    void expectNothingPilesUp(uint64_t seed, const std::set<int>& kinds);

    // Every kind played by a stand-in that draws as the game's kind does (the wired ones keep
    // their own entries unless asked).
    void wireStandIns(bool replaceWired = true) {
        auto& kinds = Coustom::toyKinds();
        for (auto [code, faults] : kKindFaults) {
            auto same = [code = code](const Coustom::ToyKind& k) { return k.code == code; };
            auto game = std::find_if(savedKinds.begin(), savedKinds.end(), same);
            if (replaceWired) kinds.erase(std::remove_if(kinds.begin(), kinds.end(), same), kinds.end());
            if (std::none_of(kinds.begin(), kinds.end(), same))
                kinds.push_back(standIn(code, faults, game != savedKinds.end() ? game->draw : nullptr));
        }
    }

    void start(uint64_t seed, double tickSeconds = 1.0 / 60) {
        host::Options o;
        o.seed = seed;
        o.tickSeconds = tickSeconds;
        o.sizeTable = sizeTable();
        o.start = [this] {
            Director& d = Director::instance();
            d.setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* s = Coustom::scene();
            counter = static_cast<Coustom*>(s->getChildren().front());
            counterScene = s;
            d.runWithScene(s);
        };
        driver = std::make_unique<host::Driver>(o);
        driver->start();
        driver->step();
    }

    bool runUntil(const std::function<bool()>& done, double seconds) { return stepUntil(*driver, done, seconds); }
    bool counterOnTop() const {
        return Director::instance().getRunningScene() == counterScene && !Director::instance().isTransitionRunning();
    }
    bool repairOnTop() const {
        Director& d = Director::instance();
        return d.getRunningScene() != counterScene && !d.isTransitionRunning() && d.stackSize() == 2;
    }
    void tapToy() { driver->tap(274, 303); }
    // Ends the pushed repair the way a repair scene does: it pops itself and reports the flag.
    void finishRepair(int flag = 100) {
        Director::instance().popScene();
        COUSTOM_FLAG = flag;
        driver->step();
    }
    // Waits for the toy, taps it and finishes its repair; answers the kind repaired.
    int playVisit() {
        if (!runUntil([&] { return counter->toyAwaitsRepair(); }, 40)) return -1;
        const int kind = counter->toyKind();
        tapToy();
        if (!runUntil([&] { return repairOnTop(); }, 5)) return -2;
        finishRepair(kind == Coustom::kSpringBox ? 1001 : 100);
        return kind;
    }
    size_t countLog(const std::string& text, size_t mark = 0) const {
        size_t n = 0;
        for (auto& e : driver->eventsSince(mark, "log")) n += e["text"] == text;
        return n;
    }
    std::vector<host::Json> sounds(const std::string& op, const std::string& file, size_t mark = 0) const {
        std::vector<host::Json> out;
        for (auto& e : driver->eventsSince(mark, "sound"))
            if (e["op"] == op && (file.empty() || e.value("file", "") == file)) out.push_back(e);
        return out;
    }
    engine::Node* waitingForm() const {
        return counter->customer() == 1 ? static_cast<Node*>(maincharacterlayer) : static_cast<Node*>(secondcharacterlayer);
    }
    engine::Node* returningForm() const {
        return counter->customer() == 1 ? static_cast<Node*>(secondchar) : static_cast<Node*>(secondsecondchar);
    }

    std::vector<Coustom::ToyKind> savedKinds;
    std::array<int, 9> savedRotation{};
    std::unique_ptr<host::Driver> driver;
    Coustom* counter = nullptr;
    engine::Scene* counterScene = nullptr;
};

// ---------------------------------------------------------------- one visit, step by step

// The game's own toy table: the first visit brings the teddy bear.
TEST_F(CounterTest, CustomerHopsInToFootstepsAndTheToySlidesOnAtFiveSeconds) {
    narrowVisits({Coustom::kBear});
    start(7);
    Node* form = waitingForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->getAnchorPoint().y, 0.0f);  // breathes up from the feet
    driver->wait(0.15);
    EXPECT_GT(form->getPositionY(), -80.0f);  // mid-hop
    driver->wait(1.0);
    auto steps = sounds("play", "Footstep.m4a");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0]["loop"].get<bool>());
    EXPECT_NEAR(steps[0]["t"].get<double>(), 1.0, 0.02);
    driver->wait(3.2);  // t 4.35: the walk is over, the footsteps stopped at 4.5
    EXPECT_NEAR(form->getPositionX(), 0.0f, 0.01f) << "the waiting customer at the end of the walk-in";
    EXPECT_NEAR(form->getPositionY(), -80.0f, 0.01f) << "the waiting customer at the end of the walk-in";
    EXPECT_EQ(counter->brokenFigure(), nullptr);
    driver->wait(0.3);
    EXPECT_EQ(sounds("stop", "").size(), 1u);

    ASSERT_TRUE(runUntil([&] { return counter->brokenFigure() != nullptr; }, 1));
    EXPECT_NEAR(driver->time(), 5.0, 0.02);
    Node* toy = counter->brokenFigure();
    ASSERT_EQ(counter->toyKind(), Coustom::kBear);
    ASSERT_EQ(toy, static_cast<Node*>(taddycharacter));
    EXPECT_FLOAT_EQ(toy->getScale(), 0.4f);
    EXPECT_NEAR(toy->getPositionX(), -600.0f, 0.01f) << "the broken toy where it slides on from";
    EXPECT_NEAR(toy->getPositionY(), -220.0f, 0.01f) << "the broken toy where it slides on from";
    Node* repaired = counter->repairedFigure();
    ASSERT_EQ(repaired, static_cast<Node*>(taddyLayer));
    EXPECT_FALSE(repaired->isVisible());
    EXPECT_FLOAT_EQ(repaired->getScale(), 0.4f);
    EXPECT_NEAR(repaired->getPositionX(), -100.0f, 0.01f) << "the hidden repaired toy at the slide's end";
    EXPECT_NEAR(repaired->getPositionY(), -220.0f, 0.01f) << "the hidden repaired toy at the slide's end";
    EXPECT_EQ(repaired->getLocalZOrder(), 20);
    driver->wait(1.05);
    EXPECT_NEAR(toy->getPositionX(), -100.0f, 0.01f) << "the broken toy at the end of its slide";
    EXPECT_NEAR(toy->getPositionY(), -220.0f, 0.01f) << "the broken toy at the end of its slide";
    EXPECT_EQ(toy->getLocalZOrder(), 20);
    EXPECT_TRUE(counter->toyAwaitsRepair());

    // The pointing hand shows 1.1 s after the toy came and nudges toward it.
    driver->wait(0.1);
    auto hands = driver->find("CoustomHand_Indicator.png");
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_TRUE(hands[0]->isVisible());
    EXPECT_GT(hands[0]->getNumberOfRunningActions(), 0u);

    // It goes 1.1 s after the tap on the toy, in counter time: the counter runs through the 1 s
    // transition and is paused under the repair, so the hand goes 0.1 s after the repair is over.
    tapToy();
    ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
    finishRepair();
    EXPECT_TRUE(hands[0]->isVisible());
    driver->wait(0.15);
    EXPECT_FALSE(hands[0]->isVisible());
}

TEST_F(CounterTest, ATapOnTheToyOpensTheRepairOfItsFaultAndSwapsTheFigures) {
    wireStandIns();
    start(11);
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10));
    const int kind = counter->toyKind();
    const int fault = TOY_RANDOM_DIGIT;
    Node* broken = counter->brokenFigure();
    Node* repaired = counter->repairedFigure();
    size_t mark = driver->traceMark();
    tapToy();
    EXPECT_EQ(sounds("play", "Button.m4a", mark).size(), 1u);
    EXPECT_EQ(countLog("RANDOM TOY " + std::to_string(kind) + "  TOY_RANDOM_DIGIT " + std::to_string(fault), mark), 1u);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].kind, kind);
    EXPECT_EQ(pushes[0].fault, fault);
    auto scenes = driver->eventsSince(mark, "scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["op"], "push");
    EXPECT_EQ(scenes[0]["transition"]["kind"], "ProgressInOut");
    EXPECT_DOUBLE_EQ(scenes[0]["transition"]["duration"].get<double>(), 1.0);

    // The swap is due 1 s after the tap, in counter time: the counter is paused from the end of
    // the transition, so it shows when the repair scene has popped back.
    ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
    finishRepair();
    EXPECT_FALSE(broken->isVisible());
    EXPECT_TRUE(repaired->isVisible());
    for (Node* form : {static_cast<Node*>(maincharacterlayer), static_cast<Node*>(secondcharacterlayer)})
        EXPECT_NEAR(form->getPositionX(), -700.0f, 0.01f) << "a waiting form parked off the board";
    EXPECT_FALSE(counter->toyAwaitsRepair());
}

TEST_F(CounterTest, AFinishedRepairBringsTheSameCustomerBackWhoLeavesWithTheToy) {
    wireStandIns();
    start(5);
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10));
    const int customer = counter->customer();
    Node* repaired = counter->repairedFigure();
    tapToy();
    ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
    driver->wait(2.0);
    size_t mark = driver->traceMark();
    finishRepair();  // the counter's update sees the flag in this tick
    const double returned = driver->time();
    EXPECT_EQ(COUSTOM_FLAG, 0);
    EXPECT_EQ(sounds("stopAll", "", mark).size(), 1u);
    Node* back = returningForm();
    EXPECT_EQ(counter->customer(), customer);
    driver->wait(4.3);
    EXPECT_NEAR(back->getPositionX(), 0.0f, 0.01f) << "the returning customer at the end of the walk-in";
    driver->wait(3.7);  // R + 8: the out-walk and the toy's exit begin
    auto glance = sounds("play", "donw_look.m4a", mark);  // R + 5: the customer looks down at the toy
    ASSERT_EQ(glance.size(), 1u);
    EXPECT_NEAR(glance[0]["t"].get<double>() - returned, 5.0, 0.05);
    driver->wait(1.05);
    EXPECT_NEAR(repaired->getPositionX(), -600.0f, 0.01f) << "the repaired toy at the end of its exit";
    EXPECT_NEAR(repaired->getPositionY(), -220.0f, 0.01f) << "the repaired toy at the end of its exit";
    driver->wait(3.3);  // R + 12.3: off the board, breathing over
    EXPECT_NEAR(back->getPositionX(), -650.0f, 0.01f) << "the returning customer at the end of the walk-out";
    EXPECT_EQ(back->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(back->getScaleY(), 1.0f);

    // R + 15: the next customer; R + 20: the next toy, and the last visit's figures are gone.
    mark = driver->traceMark();
    ASSERT_TRUE(runUntil([&] { return sounds("play", "Footstep.m4a", mark).size() == 1; }, 4));
    EXPECT_NEAR(driver->time() - sounds("play", "Footstep.m4a", mark)[0]["t"].get<double>(), 0.0, 0.02);
    const double reload = driver->time() - 1.0;
    // A new figure may take the freed one's address: count the toys brought instead.
    const int brought = counter->toysBroughtCount();
    ASSERT_TRUE(runUntil([&] { return counter->toysBroughtCount() != brought; }, 6));
    EXPECT_NEAR(driver->time() - reload, 5.0, 0.05);
    EXPECT_FALSE(Node::isAlive(repaired));
}

TEST_F(CounterTest, TheSpringBoxReportsWith1001AndTheNextCustomerComesAtOnce) {
    wireStandIns();
    start(3);
    while (counter->visitCount() < 3) ASSERT_GT(playVisit(), 0);
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 30));
    ASSERT_EQ(counter->toyKind(), Coustom::kSpringBox);
    EXPECT_EQ(boxing_int, 3);
    Node* box = counter->brokenFigure();
    EXPECT_EQ(counter->repairedFigure(), nullptr);
    // The box is a stand-in, placed and scaled as the box is (the real one: ToysArriveAndLeave...).
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
    EXPECT_NEAR(box->getPositionX(), -600.0f, 0.01f);
    EXPECT_NEAR(box->getPositionY(), -50.0f, 0.01f);
    driver->wait(1.05);
    EXPECT_NEAR(box->getPositionX(), -100.0f, 0.01f);
    EXPECT_NEAR(box->getPositionY(), -50.0f, 0.01f);
    tapToy();
    ASSERT_EQ(pushes.back().kind, Coustom::kSpringBox);
    EXPECT_EQ(pushes.back().fault, 3);  // boxing_int picks the third box scene
    ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
    size_t mark = driver->traceMark();
    finishRepair(1001);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(COUSTOM_FLAG, 0);
    EXPECT_TRUE(sounds("stopAll", "", mark).empty());  // no effects stopped on this path
    Node* form = waitingForm();
    EXPECT_GT(form->getNumberOfRunningActions(), 0u);  // the next customer walks in this frame
    EXPECT_EQ(returningForm()->getNumberOfRunningActions(), 0u);
    // The box's swap, due 1 s after the tap, was done before the next visit began: the new
    // customer walks in from the park point, breathing and with its mood step, like any visit.
    auto* walker = static_cast<CustomerFigure*>(form);
    EXPECT_TRUE(walker->isBreathing());
    const bool moods = counter->customer() == 1
                           ? maincharacterlayer->isMemberScheduled(&Main_Character_Layer::RandomExpressionStart)
                           : secondcharacterlayer->isMemberScheduled(&Second_Character_Layer::RandomExpressionStart);
    EXPECT_TRUE(moods);
    Node* other = counter->customer() == 1 ? static_cast<Node*>(secondcharacterlayer)
                                           : static_cast<Node*>(maincharacterlayer);
    driver->wait(0.3);
    EXPECT_NEAR(form->getPositionX(), -650.0f, 3.0f);
    EXPECT_NEAR(form->getPositionY(), -80.0f, 1.5f);
    driver->wait(3.9);
    EXPECT_NEAR(form->getPositionX(), 0.0f, 0.01f);
    EXPECT_NEAR(other->getPositionX(), -700.0f, 0.01f);
    const int brought = counter->toysBroughtCount();
    ASSERT_TRUE(runUntil([&] { return counter->toysBroughtCount() != brought; }, 6));
    EXPECT_EQ(counter->toyKind(), Coustom::kRobot);
}

// ---------------------------------------------------------------- each kind's figures, on and off

// Each kind's own figures as the counter brings them: the broken one's scale and start off the
// board, its 1-second slide with back in-out easing (a quarter of the way in it has backed away
// from its start, half-way in it is half-way there), its place on the counter, the repaired one
// waiting hidden there; after the repair the repaired one slides out to (-600, -220) the same way,
// 8 s after the customer came back.
struct Arrival {
    int code;
    const char* broken;
    const char* repaired;  // "": the kind has no repaired figure
    float scale;
    engine::Vec2 start, end;
};

TEST_F(CounterTest, ToysArriveAndLeaveAlongTheirSlides) {
    const Arrival arrivals[] = {
        {Coustom::kBear, "Taddy_Character", "Taddy_Layer", 0.4f, {-600, -220}, {-100, -220}},
        {Coustom::kFox, "TaddyFox_Character", "TaddyFox_Layer", 0.4f, {-600, -220}, {-100, -220}},
        {Coustom::kGiraffe, "TaddyGiraffe_Character", "TaddyGiraffe_Layer", 0.4f, {-600, -220}, {-100, -220}},
        {Coustom::kPanda, "TaddyPanda_Character", "TaddyPanda_Layer", 0.4f, {-600, -220}, {-100, -220}},
        {Coustom::kClockworkBoy, "Key_Character", "key_Layer", 0.4f, {-600, -220}, {-100, -220}},
        {Coustom::kSpaceship, "Spaceship_Character", "Spaceship_Layer", 0.4f, {-600, -220}, {-100, -220}},
        {Coustom::kSpringBox, "Boxing_Character", "", 0.8f, {-600, -50}, {-100, -50}},
        {Coustom::kRobot, "Robot_Battery_View_Character", "Robot_Battery_View_Layer", 0.4f, {-600, -180}, {-100, -180}},
        {Coustom::kCar, "Car_Character", "Car_Layer", 0.4f, {-600, -180}, {-100, -180}},
    };
    const engine::Vec2 exit(-600, -220);
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.broken);
        narrowVisits({a.code});
        start(14);
        ASSERT_TRUE(runUntil([&] { return counter->brokenFigure() != nullptr; }, 6));
        Node* broken = counter->brokenFigure();
        EXPECT_EQ(broken->className(), a.broken);
        EXPECT_FLOAT_EQ(broken->getScale(), a.scale);
        EXPECT_EQ(broken->getLocalZOrder(), 20);
        auto expectAt = [](Node* n, engine::Vec2 at, const char* when) {
            EXPECT_NEAR(n->getPositionX(), at.x, 0.05f) << when;
            EXPECT_NEAR(n->getPositionY(), at.y, 0.05f) << when;
        };
        expectAt(broken, a.start, "off the board");
        driver->step(15);  // the slide has run a quarter of its second
        EXPECT_LT(broken->getPositionX(), a.start.x - 40) << "a quarter of the way: backed away from its start";
        EXPECT_NEAR(broken->getPositionY(), a.start.y, 0.05f);
        driver->step(15);
        expectAt(broken, (a.start + a.end) * 0.5f, "half-way");
        driver->step(30);
        expectAt(broken, a.end, "on the counter");
        Node* repaired = counter->repairedFigure();
        if (!*a.repaired) {
            EXPECT_EQ(repaired, nullptr);
            continue;
        }
        ASSERT_NE(repaired, nullptr);
        EXPECT_EQ(repaired->className(), a.repaired);
        EXPECT_FLOAT_EQ(repaired->getScale(), 0.4f);
        EXPECT_EQ(repaired->getLocalZOrder(), 20);
        EXPECT_FALSE(repaired->isVisible());
        expectAt(repaired, a.end, "waiting on the counter");

        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 2));
        tapToy();
        ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
        finishRepair();  // the customer comes back in this tick
        EXPECT_TRUE(repaired->isVisible());
        driver->step(8 * 60);
        expectAt(repaired, a.end, "until the customer leaves");
        driver->step(30);
        expectAt(repaired, (a.end + exit) * 0.5f, "half-way out");
        driver->step(30);
        expectAt(repaired, exit, "off the board");
    }
}

// The nodes init builds, where and how deep they stand (design units; the test window is the board).
TEST_F(CounterTest, TheCounterLaysOutItsNodesInTheirZOrders) {
    wireStandIns();
    start(1);
    struct Expect {
        const char* what;
        int z;
    };
    const Expect table[] = {{"MW_Background", 1},         {"Main_Character_Layer", 1},  {"Main_Character_Back", 1},
                            {"Second_Character_Layer", 1}, {"Second_Character_Back", 1}, {"MW_Pannel", 10},
                            {"SettingButton", 500},        {"Icon.png", 10000},
                            {"CoustomHand_Indicator.png", 10000}};
    for (const Expect& e : table) {
        SCOPED_TRACE(e.what);
        auto found = driver->find(e.what);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->getParent(), counter);
        EXPECT_EQ(found[0]->getLocalZOrder(), e.z);
    }
    Node* settings = driver->find("SettingButton")[0];
    EXPECT_FLOAT_EQ(settings->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(settings->getPositionY(), 0.0f);
    for (Node* form : {static_cast<Node*>(secondchar), static_cast<Node*>(secondsecondchar)}) {
        EXPECT_FLOAT_EQ(form->getPositionX(), -700.0f);
        EXPECT_FLOAT_EQ(form->getPositionY(), -80.0f);
    }

    // The hit area is never drawn; only its box, four times the picture, counts.
    Node* hit = driver->find("Icon.png")[0];
    EXPECT_FALSE(hit->isVisible());
    EXPECT_FLOAT_EQ(hit->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(hit->getScaleY(), 4.0f);
    EXPECT_FLOAT_EQ(hit->getPositionX(), 274.0f);
    EXPECT_FLOAT_EQ(hit->getPositionY(), 303.0f);
    Node* hand = driver->find("CoustomHand_Indicator.png")[0];
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(hand->getScaleY(), 2.0f);
    driver->wait(0.2);  // the nudge: out to 484 in 0.2 s and back to 474
    EXPECT_NEAR(hand->getPositionX(), 484.0f, 1.0f);  // one tick behind: it began after init
    driver->wait(0.2);
    EXPECT_NEAR(hand->getPositionX(), 474.0f, 1.0f);
    EXPECT_FLOAT_EQ(hand->getPositionY(), 303.0f);

    // The two buttons: each item alone in a menu of its own at z 50.
    struct Button {
        const char* picture;
        int tag;
        float y;
    };
    for (const Button& b : {Button{"next_button.png", 1005, 950}, Button{"Vr_Setting_menu.png", 1001, 820}}) {
        SCOPED_TRACE(b.picture);
        // The item itself, not the pictures it draws with.
        std::vector<Node*> found;
        for (Node* n : driver->find(b.picture))
            if (n->getParent() && n->getParent()->getParent() == counter) found.push_back(n);
        ASSERT_EQ(found.size(), 1u);
        Node* item = found[0];
        EXPECT_EQ(item->getTag(), b.tag);
        EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(item->getScaleY(), 0.8f);
        Node* menu = item->getParent();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getChildrenCount(), 1u);
        EXPECT_EQ(menu->getParent(), counter);
        EXPECT_EQ(menu->getLocalZOrder(), 50);
        EXPECT_FLOAT_EQ(menu->getPositionX(), 600.0f);
        EXPECT_FLOAT_EQ(menu->getPositionY(), b.y);
    }
}

// The in-walk lands on its fourteen points 0.3 s apart; the breathing swells the height only.
TEST_F(CounterTest, TheWaitingCustomerHopsAlongTheWalkAndBreathesFromTheFeet) {
    wireStandIns();
    start(3);
    auto* form = static_cast<CustomerFigure*>(waitingForm());
    ASSERT_NE(form, nullptr);
    const double begun = driver->time() - 1.0 / 60;  // init ran in the first tick
    const float points[] = {-650, -600, -550, -500, -450, -400, -350, -300, -250, -200, -150, -100, -50, 0};
    for (int hop = 1; hop <= 14; ++hop) {
        SCOPED_TRACE(hop);
        // Half-way through each hop the customer is 20 units up (within a tick of the top).
        ASSERT_TRUE(runUntil([&] { return driver->time() - begun >= 0.3 * hop - 0.15 - 1e-6; }, 1));
        EXPECT_NEAR(form->getPositionY(), -60.0f, 0.5f);
        ASSERT_TRUE(runUntil([&] { return driver->time() - begun >= 0.3 * hop - 1e-6; }, 1));
        EXPECT_NEAR(form->getPositionX(), points[hop - 1], 3.0f);  // within one tick of the landing
        EXPECT_NEAR(form->getPositionY(), -80.0f, 1.5f);
        if (hop == 3) {  // t 0.9: close to the top of the first swell
            EXPECT_NEAR(form->getScaleY(), 1.009f, 0.001f);
            EXPECT_FLOAT_EQ(form->getScaleX(), 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(form->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(form->getAnchorPoint().y, 0.0f);
    EXPECT_TRUE(form->isBreathing());
    // Only the customer of the visit waits with a mood step, and the other stays off the board.
    auto* other = static_cast<CustomerFigure*>(counter->customer() == 1 ? static_cast<Node*>(secondcharacterlayer)
                                                                       : static_cast<Node*>(maincharacterlayer));
    EXPECT_FALSE(other->isBreathing());
    EXPECT_FLOAT_EQ(other->getPositionX(), -700.0f);
    const bool firstMood = maincharacterlayer->isMemberScheduled(&Main_Character_Layer::RandomExpressionStart);
    const bool secondMood = secondcharacterlayer->isMemberScheduled(&Second_Character_Layer::RandomExpressionStart);
    EXPECT_EQ(firstMood, counter->customer() == 1);
    EXPECT_EQ(secondMood, counter->customer() == 2);
}

// Over many visits both customers come, and the returning form that walks in is always the
// one of the customer who brought the toy.
TEST_F(CounterTest, BothCustomersComeAndEachComesBackForTheirOwnToy) {
    wireStandIns();
    start(25, 0.05);
    std::set<Node*> seen;
    for (int v = 0; v < 16; ++v) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 40));
        const bool first = static_cast<CustomerFigure*>(static_cast<Node*>(maincharacterlayer))->isBreathing();
        const bool second = static_cast<CustomerFigure*>(static_cast<Node*>(secondcharacterlayer))->isBreathing();
        ASSERT_NE(first, second);  // exactly one customer waits
        Node* waiting = first ? static_cast<Node*>(maincharacterlayer) : static_cast<Node*>(secondcharacterlayer);
        EXPECT_NEAR(waiting->getPositionX(), 0.0f, 0.01f);
        seen.insert(waiting);
        const int kind = counter->toyKind();
        tapToy();
        ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
        finishRepair(kind == Coustom::kSpringBox ? 1001 : 100);
        if (kind == Coustom::kSpringBox) continue;  // no return for the box
        auto* own =
            static_cast<CustomerFigure*>(first ? static_cast<Node*>(secondchar) : static_cast<Node*>(secondsecondchar));
        auto* otherBack =
            static_cast<CustomerFigure*>(first ? static_cast<Node*>(secondsecondchar) : static_cast<Node*>(secondchar));
        EXPECT_TRUE(own->isBreathing());
        EXPECT_GT(own->getNumberOfRunningActions(), 1u);  // the walk beside the breathing
        EXPECT_EQ(otherBack->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// ---------------------------------------------------------------- the teddy kinds, end to end

struct TeddyKindRow {
    int code;
    const char* name;
    std::vector<std::string> scenes;   // by fault number, from 1
    std::vector<std::string> tapLogs;  // the line written before each push ("": none)
    std::function<Node*()> broken, repaired;  // the counter's global pointers
    std::string brokenClass, repairedClass;
    int stickerFault;
};

void PrintTo(const TeddyKindRow& row, std::ostream* os) { *os << row.name; }

const std::vector<TeddyKindRow>& teddyKindRows() {
    static const std::vector<TeddyKindRow> rows = {
        {Coustom::kBear, "Bear",
         {"Taddy_Cut", "Taddy_Ear", "Taddy_Eye", "Taddy_Faceout", "Taddy_hand", "Taddy_Leg", "Taddy_Stiker"},
         {"", "", "", "", "", "", ""}, [] { return static_cast<Node*>(taddycharacter); },
         [] { return static_cast<Node*>(taddyLayer); }, "Taddy_Character", "Taddy_Layer", 7},
        {Coustom::kFox, "Fox",
         {"TaddyFox_Cut", "TaddyFox_Ear", "TaddyFox_Eye", "TaddyFox_Faceout", "TaddyFox_hand", "TaddyFox_Leg",
          "TaddyFox_Stiker"},
         {"", "", "", "", "", "", ""}, [] { return static_cast<Node*>(taddyfoxcharacter); },
         [] { return static_cast<Node*>(taddyFoxLayer); }, "TaddyFox_Character", "TaddyFox_Layer", 7},
        {Coustom::kGiraffe, "Giraffe",
         {"TaddyGiraffe_Cut", "TaddyGiraffe_Ear", "TaddyGiraffe_Eye", "TaddyGiraffe_Sticker"}, {"", "", "", ""},
         [] { return static_cast<Node*>(taddygiraffecharacter); }, [] { return static_cast<Node*>(taddygiraffeLayer); },
         "TaddyGiraffe_Character", "TaddyGiraffe_Layer", 4},
        {Coustom::kPanda, "Panda",
         {"TaddyPanda_Cut", "TaddyPanda_Ear", "TaddyPanda_Eye", "TaddyPanda_Sticker", "TaddyPanda_Facecut",
          "TaddyPanda_hand", "TaddyPanda_Leg"},
         {"TaddyPanda_Cut", "TaddyPanda_Ear", "TaddyPanda_Eye", "TaddyPanda_Sticker", "TaddyPanda_Facecut",
          "TaddyPanda_hand", ""},
         [] { return static_cast<Node*>(taddypandacharacter); }, [] { return static_cast<Node*>(taddypandalayer); },
         "TaddyPanda_Character", "TaddyPanda_Layer", 4},
    };
    return rows;
}

// Each teddy kind alone in the shop, so every visit brings it.
class TeddyKindVisits : public CounterTest, public ::testing::WithParamInterface<TeddyKindRow> {
protected:
    void SetUp() override {
        CounterTest::SetUp();
        narrowVisits({GetParam().code});
    }
};

TEST_P(TeddyKindVisits, RunThroughTheRepairSceneOfTheirFault) {
    const TeddyKindRow& row = GetParam();
    start(42);
    size_t mark = driver->traceMark();  // where the visit's own trace begins
    std::set<int> faults;               // until every fault of the kind has come
    for (int visit = 0; visit < 80 && faults.size() < row.scenes.size(); ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // The customer hops in to the footsteps; the teddy slides onto the counter 5 s after.
        ASSERT_TRUE(runUntil([&] { return counter->brokenFigure() != nullptr && counter->toyAwaitsRepair(); }, 60));
        if (visit == 0) {
            EXPECT_NEAR(driver->time(), 5.0, 0.05);
        }
        auto steps = sounds("play", "Footstep.m4a", mark);
        ASSERT_FALSE(steps.empty());
        EXPECT_TRUE(steps.back()["loop"].get<bool>());
        ASSERT_EQ(counter->toyKind(), row.code);
        ASSERT_EQ(row.broken(), counter->brokenFigure());
        ASSERT_EQ(row.repaired(), counter->repairedFigure());
        EXPECT_EQ(counter->brokenFigure()->className(), row.brokenClass);
        EXPECT_EQ(counter->repairedFigure()->className(), row.repairedClass);
        EXPECT_EQ(taddy_no, row.code);
        EXPECT_EQ(TOY_RANDOM_DIGIT, RANDOM_TADDY);
        driver->wait(1.0);
        EXPECT_NEAR(counter->brokenFigure()->getPositionX(), -100.0f, 0.01f);
        EXPECT_NEAR(counter->brokenFigure()->getPositionY(), -220.0f, 0.01f);

        // The tap opens the scene of the fault in a 1-second progress in-out.
        const int fault = TOY_RANDOM_DIGIT;
        ASSERT_GE(fault, 1);
        ASSERT_LE(fault, static_cast<int>(row.scenes.size()));
        faults.insert(fault);
        const std::string& name = row.scenes[static_cast<size_t>(fault - 1)];
        const std::string& tapLog = row.tapLogs[static_cast<size_t>(fault - 1)];
        size_t tap = driver->traceMark();
        tapToy();
        auto scenes = driver->eventsSince(tap, "scene");
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes[0]["op"], "push");
        EXPECT_EQ(scenes[0]["scene"], name);
        EXPECT_EQ(scenes[0]["transition"]["kind"], "ProgressInOut");
        std::vector<std::string> lines;
        for (auto& e : driver->eventsSince(tap, "log")) lines.push_back(e["text"]);
        auto classLine = std::find(lines.begin(), lines.end(), name);
        EXPECT_EQ(classLine != lines.end(), !tapLog.empty());
        if (!tapLog.empty() && classLine != lines.end()) {
            EXPECT_EQ(*(classLine - 1), "RANDOM TOY " + std::to_string(row.code) + "  TOY_RANDOM_DIGIT " +
                                            std::to_string(fault));  // after the tap's own line
        }
        ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 3));
        EXPECT_EQ(driver->runningSceneName(), name);

        // What the finished repair's close-up sets: the scene ends itself 3 s later.
        BACK_CUT = 100;
        ASSERT_TRUE(runUntil([&] { return counterOnTop(); }, 5));
        EXPECT_EQ(COUSTOM_FLAG, 0);
        EXPECT_EQ(BACK_CUT, 0);
        Node* back = returningForm();
        EXPECT_GT(back->getNumberOfRunningActions(), 0u);  // coming back for the toy
        EXPECT_TRUE(row.repaired()->isVisible());
        EXPECT_FALSE(row.broken()->isVisible());
        const double returned = driver->time();
        if (fault == row.stickerFault) {
            driver->wait(0.15);
            EXPECT_TRUE(static_cast<Taddy_Layer*>(row.repaired())->firstSticker()->isVisible());
        }
        Node* repaired = counter->repairedFigure();
        const int brought = counter->toysBroughtCount();
        driver->wait(9.1);  // left with the toy at R + 8
        EXPECT_NEAR(repaired->getPositionX(), -600.0f, 0.01f);
        EXPECT_NEAR(repaired->getPositionY(), -220.0f, 0.01f);
        EXPECT_FLOAT_EQ(repaired->getScale(), 0.4f);
        mark = driver->traceMark();
        ASSERT_TRUE(runUntil([&] { return counter->toysBroughtCount() != brought; }, 15));
        // The last visit's figures are released (one of each kind is left, the new visit's).
        EXPECT_EQ(driver->find(row.repairedClass).size(), 1u);
        EXPECT_EQ(driver->find(row.brokenClass).size(), 1u);
        EXPECT_NEAR(driver->time() - returned, 20.0, 0.05);  // reload at R + 15, toy 5 s later
    }
    EXPECT_EQ(faults.size(), row.scenes.size());
}

TEST_P(TeddyKindVisits, TheRepairedTeddyShowsTheChosenStickersOnlyAfterTheStickerRepair) {
    const TeddyKindRow& row = GetParam();
    start(77, 0.05);
    std::set<bool> seen;  // whether a visit with the sticker fault and one without came
    for (int visit = 0; visit < 40 && seen.size() < 2; ++visit) {
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 60));
        const bool stickers = RANDOM_TADDY == row.stickerFault;
        stiker_1 = 4;
        stiker_2 = 9;
        auto* repaired = static_cast<Taddy_Layer*>(row.repaired());
        ASSERT_EQ(playVisit(), row.code);
        driver->wait(0.15);
        EXPECT_EQ(repaired->firstSticker()->isVisible(), stickers);
        EXPECT_EQ(repaired->secondSticker()->isVisible(), stickers);
        if (stickers) {
            EXPECT_EQ(repaired->firstSticker()->pictureName(), "Sticker_4.png");
            EXPECT_EQ(repaired->secondSticker()->pictureName(), "Sticker_9.png");
        }
        seen.insert(stickers);
    }
    EXPECT_EQ(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Counter, TeddyKindVisits, ::testing::ValuesIn(teddyKindRows()),
                         [](const ::testing::TestParamInfo<TeddyKindRow>& info) { return std::string(info.param.name); });

// The first visit draws the teddy kind among the four: with every teddy kind in the shop, each
// comes about a quarter of the time.
TEST_F(CounterTest, TheFirstVisitBringsEachTeddyKindAboutAQuarterOfTheTime) {
    for (int code : {Coustom::kBear, Coustom::kFox, Coustom::kGiraffe, Coustom::kPanda})
        if (!Coustom::findToyKind(code)) Coustom::toyKinds().push_back(standIn(code, 7));
    std::map<int, int> firstKinds;
    const int seeds = 400;
    for (int seed = 1; seed <= seeds; ++seed) {
        start(static_cast<uint64_t>(seed), 0.1);
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10)) << seed;
        EXPECT_EQ(counter->visitCount(), 1) << seed;
        ++firstKinds[counter->toyKind()];
    }
    EXPECT_EQ(firstKinds.size(), 4u);
    for (auto [kind, count] : firstKinds) {
        EXPECT_GE(kind, 1);
        EXPECT_LE(kind, 4);
        EXPECT_NEAR(static_cast<double>(count) / seeds, 0.25, 0.065) << "kind " << kind;
    }
}

// Over hundreds of visits of the kinds in the shop, the counter's children, the nodes alive, the
// running actions and the listeners stay where they stood after the first few visits.
void CounterTest::expectNothingPilesUp(uint64_t seed, const std::set<int>& kinds) {
    start(seed, 0.1);
    std::vector<size_t> children, nodes, actions, keys;
    for (int v = 0; v < 300; ++v) {
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 200)) << v;
        Director& d = Director::instance();
        children.push_back(counter->getChildrenCount());
        nodes.push_back(engine::Node::aliveCount());
        actions.push_back(d.actionManager().total());
        keys.push_back(d.eventDispatcher().listenerCount());
        const int kind = playVisit();
        ASSERT_EQ(kinds.count(kind), 1u) << v << " " << kind;
    }
    // What stands on the counter depends on the visit's kind and fault and on the customer's mood
    // step, so the early visits are many enough for every kind and fault to have come.
    auto early = [](const std::vector<size_t>& v) { return *std::max_element(v.begin() + 5, v.begin() + 150); };
    auto late = [](const std::vector<size_t>& v) { return *std::max_element(v.begin() + 200, v.end()); };
    EXPECT_EQ(late(children), early(children));
    EXPECT_LE(late(nodes), early(nodes));
    EXPECT_LE(late(actions), early(actions));
    EXPECT_LE(late(keys), early(keys));
}

TEST_F(CounterTest, HundredsOfTeddyVisitsLeaveNothingPilingUp) {
    narrowVisits({Coustom::kTeddyDraw});
    expectNothingPilesUp(55, {Coustom::kBear, Coustom::kFox, Coustom::kGiraffe, Coustom::kPanda});
}

TEST_F(CounterTest, HundredsOfRobotVisitsLeaveNothingPilingUp) {
    narrowVisits({Coustom::kRobot});
    expectNothingPilesUp(57, {Coustom::kRobot});
}

TEST_F(CounterTest, HundredsOfClockworkAndSpringBoxVisitsLeaveNothingPilingUp) {
    narrowVisits({Coustom::kClockworkBoy, Coustom::kSpaceship, Coustom::kSpringBox});
    expectNothingPilesUp(58, {Coustom::kClockworkBoy, Coustom::kSpaceship, Coustom::kSpringBox});
}

TEST_F(CounterTest, HundredsOfCarVisitsLeaveNothingPilingUp) {
    narrowVisits({Coustom::kCar});
    expectNothingPilesUp(56, {Coustom::kCar});
    EXPECT_EQ(layer_character, carcharacter ? carcharacter->characterLayer() : nullptr);
}

// ---------------------------------------------------------------- the visit rotation and the draws

TEST_F(CounterTest, VisitsFollowTheRotationOfToyKinds) {
    wireStandIns();
    start(21, 0.05);
    std::vector<int> kinds;
    for (int v = 0; v < 19; ++v) kinds.push_back(playVisit());
    for (int v : {0, 9, 18}) {
        EXPECT_GE(kinds[static_cast<size_t>(v)], 1) << v;
        EXPECT_LE(kinds[static_cast<size_t>(v)], 4) << v;
    }
    const std::vector<int> rest = {5, 6, 7, 11, 12, 12, 12, 12};
    for (int cycle : {0, 9})
        for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(kinds[static_cast<size_t>(cycle) + 1 + i], rest[i]);
}

TEST_F(CounterTest, FaultDrawsStayInRangeAndEveryFaultHasItsScene) {
    wireStandIns();
    start(99, 0.1);
    std::map<int, std::set<int>> faults;  // kind -> faults pushed
    std::set<int> flatTyreModels, robotModels;
    for (int v = 0; v < 360; ++v) {  // forty rounds: every fault of the boy comes up
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 40));
        const int kind = counter->toyKind();
        if (kind >= 1 && kind <= 4) {
            EXPECT_EQ(taddy_no, kind);
        }
        if (kind == Coustom::kCar && TOY_RANDOM_DIGIT == 3) flatTyreModels.insert(Car_Selection);
        if (kind == Coustom::kRobot) robotModels.insert(Car_Selection);
        ASSERT_EQ(playVisit(), kind);
        faults[kind].insert(pushes.back().fault);
    }
    // Every fault pushed lies in its kind's row; the kinds that come often show all of them.
    for (auto [code, count] : kKindFaults) {
        const std::set<int> row = [count = count, code = code] {
            std::set<int> r;
            for (int f = 1; f <= count; ++f) r.insert(f);
            return code == Coustom::kSpringBox ? std::set<int>{3} : r;
        }();
        EXPECT_TRUE(std::includes(row.begin(), row.end(), faults[code].begin(), faults[code].end())) << code;
        if (code >= Coustom::kClockworkBoy) {
            EXPECT_EQ(faults[code], row) << "kind " << code;
        }
    }
    EXPECT_EQ(flatTyreModels.count(4), 0u);
    EXPECT_FALSE(flatTyreModels.empty());
    EXPECT_EQ(robotModels, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(CounterTest, EachKindWritesItsHandOverLogLinesInOrder) {
    wireStandIns();
    start(8, 0.05);
    while (counter->visitCount() != 5 || !counter->toyAwaitsRepair()) {
        if (counter->toyAwaitsRepair()) {
            ASSERT_GT(playVisit(), 0);
        } else {
            driver->step();
        }
    }
    ASSERT_EQ(counter->toyKind(), Coustom::kRobot);
    std::vector<std::string> lines = driver->logLines();
    auto robot = std::find(lines.rbegin(), lines.rend(), "Car_Selection=" + std::to_string(Car_Selection));
    ASSERT_NE(robot, lines.rend());
    EXPECT_EQ(*(robot + 1), "random body :- " + std::to_string(Car_Selection - 1) + " ");
    EXPECT_EQ(*(robot - 1), "TOY_RANDOM_DIGIT=" + std::to_string(TOY_RANDOM_DIGIT));
    EXPECT_EQ(countLog("RAND_TOY=5"), 1u);
    EXPECT_EQ(countLog("RAND_TOY=6"), 1u);
    EXPECT_EQ(countLog("RAND_TOY=7"), 1u);
}

// The counter's global pointers of a kind name the figures of its visit while they are on the
// counter, and are null before, once the next visit's kind has come, and once the counter is gone.
TEST_F(CounterTest, EachKindsGlobalPointersNameOnlyTheFiguresOnTheCounter) {
    struct Pointers {
        int code;
        std::function<Node*()> broken, repaired;  // repaired: null for a kind without one
    };
    const std::vector<Pointers> kinds = {
        {Coustom::kBear, [] { return static_cast<Node*>(taddycharacter); }, [] { return static_cast<Node*>(taddyLayer); }},
        {Coustom::kFox, [] { return static_cast<Node*>(taddyfoxcharacter); },
         [] { return static_cast<Node*>(taddyFoxLayer); }},
        {Coustom::kGiraffe, [] { return static_cast<Node*>(taddygiraffecharacter); },
         [] { return static_cast<Node*>(taddygiraffeLayer); }},
        {Coustom::kPanda, [] { return static_cast<Node*>(taddypandacharacter); },
         [] { return static_cast<Node*>(taddypandalayer); }},
        {Coustom::kClockworkBoy, [] { return static_cast<Node*>(keycharacter); }, [] { return static_cast<Node*>(keylayer); }},
        {Coustom::kSpaceship, [] { return static_cast<Node*>(spaceshipcharacter); },
         [] { return static_cast<Node*>(spaceshiplayer); }},
        {Coustom::kSpringBox, [] { return static_cast<Node*>(boxingcharacter); }, [] { return static_cast<Node*>(nullptr); }},
        {Coustom::kRobot, [] { return static_cast<Node*>(robotcharacter); }, [] { return static_cast<Node*>(robotlayer); }},
        {Coustom::kCar, [] { return static_cast<Node*>(carcharacter); }, [] { return static_cast<Node*>(carlayer); }},
    };
    std::vector<int> order;
    for (const Pointers& k : kinds) order.push_back(k.code);
    narrowVisits(order);
    auto expectOnly = [&](int code) {
        for (const Pointers& k : kinds) {
            SCOPED_TRACE("kind " + std::to_string(k.code));
            EXPECT_EQ(k.broken(), k.code == code ? counter->brokenFigure() : nullptr);
            EXPECT_EQ(k.repaired(), k.code == code ? counter->repairedFigure() : nullptr);
        }
    };
    start(31, 0.05);
    expectOnly(Coustom::kNoToy);
    for (const Pointers& visit : kinds) {
        SCOPED_TRACE("visit of kind " + std::to_string(visit.code));
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 40));
        ASSERT_EQ(counter->toyKind(), visit.code);
        expectOnly(visit.code);
        ASSERT_EQ(playVisit(), visit.code);
        expectOnly(visit.code);  // the customer comes back for it
    }
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 40));
    expectOnly(Coustom::kBear);
    driver->tap(600, 820);  // the level button
    driver->step(2);
    ASSERT_EQ(driver->runningSceneName(), "LevelScreen");
    expectOnly(Coustom::kNoToy);
    EXPECT_EQ(maincharacterlayer, nullptr);
    EXPECT_EQ(secondchar, nullptr);
    EXPECT_EQ(secondcharacterlayer, nullptr);
    EXPECT_EQ(secondsecondchar, nullptr);
}

// A visit whose kind has no entry in the table says so once and brings nothing; the counter
// stays up and the later visits are not skipped to.
TEST_F(CounterTest, AVisitWhoseKindHasNoFiguresBringsNoToyWithOneLogLine) {
    Coustom::toyKinds().clear();
    narrowVisits({Coustom::kClockworkBoy});
    start(4);
    driver->wait(12);
    EXPECT_EQ(counter->brokenFigure(), nullptr);
    EXPECT_FALSE(counter->toyAwaitsRepair());
    EXPECT_EQ(counter->visitCount(), 1);
    EXPECT_EQ(countLog("Toy kind 5 has no figures: visit 1 brings no toy"), 1u);
    EXPECT_EQ(driver->runningSceneName(), "Coustom");
}

// ---------------------------------------------------------------- the tap gate

TEST_F(CounterTest, TheToyAnswersOneTapPerVisitAndOnlyWhileItWaits) {
    wireStandIns();
    start(13);
    // Before the first toy.
    driver->wait(2.0);
    size_t mark = driver->traceMark();
    tapToy();
    EXPECT_TRUE(sounds("play", "Button.m4a", mark).empty()) << "before the toy";
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(countLog("--->  X : 274  Y : 303", mark), 1u);  // the touch-end line still comes

    // The tap is taken once; after the repair, while the customer is back, it is not.
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10));
    tapToy();
    ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
    finishRepair();
    driver->wait(3.0);
    mark = driver->traceMark();
    tapToy();
    EXPECT_TRUE(sounds("play", "Button.m4a", mark).empty()) << "after the repair";
    EXPECT_EQ(pushes.size(), 1u);
    EXPECT_TRUE(counterOnTop());

    // Between visits: after the reload, before the next toy.
    driver->wait(13.0);
    ASSERT_EQ(counter->repairedFigure()->getParent(), counter);
    mark = driver->traceMark();
    tapToy();
    EXPECT_TRUE(sounds("play", "Button.m4a", mark).empty()) << "between visits";
    EXPECT_EQ(pushes.size(), 1u);
}

TEST_F(CounterTest, ATapInTheTickTheToyArrivesWaitsUntilItShowsItsFault) {
    wireStandIns();
    start(17);
    ASSERT_TRUE(runUntil([&] { return counter->brokenFigure() != nullptr; }, 6));
    EXPECT_FALSE(counter->toyAwaitsRepair());  // its RandomLoad runs next tick
    driver->step();
    EXPECT_TRUE(counter->toyAwaitsRepair());
}

TEST_F(CounterTest, ATapOutsideTheToyOnlyLogsTheTouchEnd) {
    wireStandIns();
    start(2);
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10));
    size_t mark = driver->traceMark();
    driver->tap(700, 100);
    EXPECT_TRUE(sounds("play", "", mark).empty());
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(countLog("--->  X : 700  Y : 100", mark), 1u);
    EXPECT_TRUE(counter->toyAwaitsRepair());
}

// ---------------------------------------------------------------- buttons and the back key

TEST_F(CounterTest, TheLevelButtonLeavesForTheChooserAsTheOnlyScene) {
    wireStandIns();
    start(6);
    driver->wait(1.5);  // footsteps are playing
    size_t mark = driver->traceMark();
    // Two presses in one frame, before the chooser shows: the button is off after the first.
    for (int press = 0; press < 2; ++press) {
        driver->down(600, 820);
        driver->up(600, 820);
    }
    driver->step(2);
    EXPECT_EQ(driver->runningSceneName(), "LevelScreen");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
    EXPECT_EQ(sounds("stopAll", "", mark).size(), 1u);
    EXPECT_EQ(sounds("play", "Button.m4a", mark).size(), 1u) << "the level button clicks once";
    for (auto& e : driver->eventsSince(mark, "scene")) EXPECT_FALSE(e.contains("transition"));
    EXPECT_EQ(maincharacterlayer, nullptr);  // the counter is gone, and its globals with it
}

TEST_F(CounterTest, TheNextButtonStopsTheSoundsAndTheVisitGoesOn) {
    wireStandIns();
    start(6);
    driver->wait(1.5);
    size_t mark = driver->traceMark();
    driver->tap(600, 950);
    EXPECT_EQ(sounds("stopAll", "", mark).size(), 1u);
    EXPECT_EQ(sounds("play", "Button.m4a", mark).size(), 1u);
    mark = driver->traceMark();
    driver->tap(600, 950);
    EXPECT_TRUE(sounds("play", "Button.m4a", mark).empty());  // disabled until the scene is left
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 6));
    EXPECT_TRUE(counterOnTop());
}

TEST_F(CounterTest, TheBackKeyOnTheCounterLeavesForOneChooser) {
    wireStandIns();
    start(9);
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10));
    size_t mark = driver->traceMark();
    driver->key(engine::kKeyBack);
    driver->step();
    EXPECT_EQ(driver->runningSceneName(), "LevelScreen");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
    EXPECT_EQ(sounds("stopAll", "", mark).size(), 1u);
    size_t replaces = 0;
    for (auto& e : driver->eventsSince(mark, "scene")) replaces += e["op"] == "replace" && e["stage"] == "request";
    EXPECT_EQ(replaces, 1u);
}

// A view shrunk for a banner: the scene hangs from its top edge at a smaller height, and the
// tap is tested where the toy is seen, not where it would stand unshrunk.
TEST_F(CounterTest, TapsAreTestedWhereTheToyIsSeenInAShrunkenView) {
    wireStandIns();
    start(12);
    counterScene->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    counterScene->setScaleY(0.8f);
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 10));
    driver->tap(274, 303);  // below the shrunken toy
    EXPECT_TRUE(pushes.empty());
    driver->tap(274, 1024 - (1024 - 303) * 0.8f);
    EXPECT_EQ(pushes.size(), 1u);
}

TEST_F(CounterTest, ACounterEnteredAgainStartsOverAtTheFirstVisit) {
    wireStandIns();
    start(10);
    ASSERT_GT(playVisit(), 0);
    ASSERT_EQ(counter->visitCount(), 1);
    Director::instance().replaceScene(Coustom::scene());
    driver->step();
    auto* again = static_cast<Coustom*>(Director::instance().getRunningScene()->getChildren().front());
    EXPECT_EQ(again->visitCount(), 0);
    EXPECT_EQ(static_cast<Node*>(maincharacterlayer)->getParent(), again);
    counter = again;
    counterScene = Director::instance().getRunningScene();
    ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 6));
    EXPECT_EQ(counter->visitCount(), 1);
}

// ---------------------------------------------------------------- long sessions

struct Load {
    size_t children = 0, nodes = 0, actions = 0, listeners = 0;
};

TEST_F(CounterTest, HundredsOfVisitsLeaveNothingPilingUp) {
    wireStandIns();
    start(31, 0.1);
    std::vector<Load> loads;
    for (int v = 0; v < 300; ++v) {
        ASSERT_TRUE(runUntil([&] { return counter->toyAwaitsRepair(); }, 40)) << v;
        Director& d = Director::instance();
        loads.push_back({counter->getChildrenCount(), engine::Node::aliveCount(), d.actionManager().total(),
                         d.eventDispatcher().listenerCount()});
        ASSERT_GT(playVisit(), 0) << v;
    }
    auto maxOf = [&](size_t from, size_t to, size_t Load::*field) {
        size_t m = 0;
        for (size_t i = from; i < to; ++i) m = std::max(m, loads[i].*field);
        return m;
    };
    for (size_t Load::*field : {&Load::children, &Load::nodes, &Load::actions, &Load::listeners})
        EXPECT_LE(maxOf(200, 300, field), maxOf(10, 40, field));
    EXPECT_EQ(maxOf(0, 300, &Load::children), maxOf(10, 11, &Load::children));
}

}  // namespace

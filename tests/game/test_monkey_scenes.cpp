// Every scene the game can show, opened by name, under seeded random input as a stress tester sends it: the
// game keeps running and the engine's invariants hold (no NaN, a bounded stack, no listener of
// a released node), under the sanitizers of the test build.
#include "game_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Coustom.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "monkey.h"

namespace {

class SceneMonkey : public GameTest, public ::testing::WithParamInterface<SceneRegistry::Entry> {};

TEST_P(SceneMonkey, RandomInputKeepsTheGameRunningAndTheInvariantsHolding) {
    // The scene opens by name after start-up as the game opens it: a repair scene or close-up
    // over the title, so a pop has somewhere to go.
    host::Driver& d = openScene(GetParam().name, gameOptions(17));
    EXPECT_EQ(d.runningSceneName(), GetParam().name);
    EXPECT_EQ(host::runMonkey(d, 1000, 23), "");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneMonkey, ::testing::ValuesIn(SceneRegistry::entries()),
                         [](const ::testing::TestParamInfo<SceneRegistry::Entry>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// What the monkey reaches from a scene it keeps coming back to, and what it reports.
struct HomeRun {
    const char* home;
    int host::MonkeyReport::*count;  // what at least one of must be reached
    uint64_t seed = 3;
};

void PrintTo(const HomeRun& r, std::ostream* os) { *os << r.home; }

class MonkeyReach : public GameTest, public ::testing::WithParamInterface<HomeRun> {};

TEST_P(MonkeyReach, PlayingFromItsHomeSceneItReachesWhatTheSceneLeadsTo) {
    host::Driver& d = openScene(GetParam().home, gameOptions(GetParam().seed));
    host::MonkeyReport report = host::playMonkey(d, 3000, GetParam().seed, GetParam().home);
    EXPECT_EQ(report.broken, "");
    EXPECT_GE(report.*GetParam().count, 1) << report.summary();
    // The home scene got the largest share of the time.
    ASSERT_FALSE(report.secondsPerScene.empty());
    auto most = std::max_element(report.secondsPerScene.begin(), report.secondsPerScene.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, GetParam().home) << report.summary();
    // The trace holds the same report.
    std::vector<host::Json> recorded = d.events("monkey");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["events"], 3000);
    EXPECT_EQ(recorded[0]["closeUps"], report.closeUpsOpened);
    EXPECT_EQ(recorded[0]["repairs"], report.repairsFinished);
    EXPECT_EQ(recorded[0]["returns"], report.customersReturned);
    EXPECT_EQ(recorded[0]["puzzles"], report.puzzlesSolved);
    EXPECT_NEAR(recorded[0]["seconds"][GetParam().home].get<double>(), most->second, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Homes, MonkeyReach,
                         ::testing::Values(HomeRun{"Taddy_Eye", &host::MonkeyReport::repairsFinished},
                                           HomeRun{"Taddy_Cut", &host::MonkeyReport::closeUpsOpened},
                                           HomeRun{"MiniGame_Bus_H", &host::MonkeyReport::puzzlesSolved},
                                           HomeRun{"Coustom", &host::MonkeyReport::customersReturned, 1}),
                         [](const ::testing::TestParamInfo<HomeRun>& info) { return std::string(info.param.home); });

}  // namespace

namespace {

// A ring of screens, each with a next button to the following screen and a home button back to
// the first: the last screen is reached only by following next buttons many times in a row, as
// the last puzzles of the game's ring are.
constexpr int kStops = 8;

template <int N>
class Stop : public engine::Layer {
public:
    static engine::Scene* scene() {
        auto* stop = new Stop<N>();
        stop->init();
        stop->autorelease();
        engine::Scene* s = engine::Scene::create();
        s->addChild(stop);
        return s;
    }
    bool init() override {
        if (!Layer::init()) return false;
        auto* next = button("ring_next.png", &Stop<(N + 1) % kStops>::scene, 650, 50);
        auto* home = button("ring_home.png", &Stop<0>::scene, 100, 950);
        engine::Menu* menu = engine::Menu::createWithItems({next, home});
        menu->setPosition(0, 0);
        addChild(menu);
        return true;
    }

private:
    static engine::MenuItem* button(const char* picture, engine::Scene* (*to)(), float x, float y) {
        auto* item = engine::MenuItemImage::create(picture, picture, "", [to](engine::Ref*) {
            engine::Director::instance().replaceScene(to());
        });
        item->setPosition(x, y);
        return item;
    }
};

class MonkeyWays : public GameTest {};

// The monkey learns where each way out leads and takes the ones that lead to screens it has
// rarely seen: it goes round the ring, rather than back home at every other button.
TEST_F(MonkeyWays, ItFollowsTheWaysToScreensItHasRarelySeen) {
    int last = 0, home = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        host::Options o = gameOptions(seed);
        o.start = [] {
            engine::Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Director::instance().runWithScene(Stop<0>::scene());
        };
        host::Driver& d = startGame(o);
        host::MonkeyReport report = host::playMonkey(d, 3000, seed);
        EXPECT_EQ(report.broken, "");
        for (const host::Json& e : d.events("scene")) {
            if (e["stage"] != "shown") continue;
            last += e["scene"] == "Stop<7>";
            home += e["scene"] == "Stop<0>";
        }
        TearDown();
    }
    // Going round takes eight next buttons in a row; a monkey that pressed the two buttons alike
    // would come round a handful of times.
    EXPECT_GE(last, 30) << home << " times home";
}

// Served one after another without leaving the counter, the customers bring the whole rotation:
// from a counter whose first visit is the robot's (visit 5), the car comes next (visits 6 to 9)
// and the monkey opens one of its repairs.
TEST_F(MonkeyWays, ItServesCustomerAfterCustomerUntilTheCarComes) {
    Coustom::setFirstVisit(5);
    host::Driver& d = openScene("Coustom", gameOptions(9));
    Coustom::setFirstVisit(1);
    host::MonkeyReport report = host::playMonkey(d, 4000, 9);
    EXPECT_EQ(report.broken, "");
    EXPECT_GE(report.customersReturned, 1) << report.summary();
    std::vector<std::string> pushed;
    for (const host::Json& e : d.events("scene"))
        if (e["stage"] == "shown" && e["op"] == "push") pushed.push_back(e["scene"]);
    const bool car = std::any_of(pushed.begin(), pushed.end(), [](const std::string& s) {
        return s == "CarPhase1_H" || s == "CarPhase4_H" || s == "CarPhase5_H";
    });
    EXPECT_TRUE(car) << report.summary();
}

}  // namespace

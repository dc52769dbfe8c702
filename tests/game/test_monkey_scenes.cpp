// Every scene the game can show, opened by name, under seeded random input as a stress tester sends it: the
// game keeps running and the engine's invariants hold (no NaN, a bounded stack, no listener of
// a released node), under the sanitizers of the test build.
#include "game_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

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

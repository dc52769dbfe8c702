// Every scene the game can show, opened by name, under seeded random input as a stress tester sends it: the
// game keeps running and the engine's invariants hold (no NaN, a bounded stack, no listener of
// a released node), under the sanitizers of the test build.
#include "game_fixture.h"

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

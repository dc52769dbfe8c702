// Every scene a child can reach, under seeded random input as a stress tester sends it: the
// game keeps running and the engine's invariants hold (no NaN, a bounded stack, no listener of
// a released node), under the sanitizers of the test build.
#include "game_fixture.h"

#include "Coustom.h"
#include "HomeScreen.h"
#include "LevelScreen.h"
#include "MiniGame_Bus_H.h"
#include "MiniGame_Car1_H.h"
#include "MiniGame_Car2_H.h"
#include "MiniGame_Dog_H.h"
#include "MiniGame_GI_Joe1_H.h"
#include "MiniGame_GI_Joe2_H.h"
#include "MiniGame_Pig_H.h"
#include "MiniGame_Robot1_H.h"
#include "MiniGame_Robot2_H.h"
#include "MiniGame_Robot3_H.h"
#include "MiniGame_Robot4_H.h"
#include "MiniGame_Robot5_H.h"
#include "MiniGame_TeddyBear_H.h"
#include "MiniGame_TeddyFox_H.h"
#include "MiniGame_TeddyPanda_H.h"
#include "MiniGame_Tractor_H.h"
#include "MiniGame_Train_H.h"
#include "Robot_Battery_View_H.h"
#include "Robot_DentView_H.h"
#include "Robot_Ear_View_H.h"
#include "Robot_Leg_View_H.h"
#include "Stichise_Zoom.h"
#include "Stichise_Zoom_Stiker.h"
#include "TaddyFox_Cut.h"
#include "TaddyFox_Ear.h"
#include "TaddyFox_Eye.h"
#include "TaddyFox_Faceout.h"
#include "TaddyFox_Leg.h"
#include "TaddyFox_Stiker.h"
#include "TaddyFox_hand.h"
#include "TaddyGiraffe_Cut.h"
#include "TaddyGiraffe_Ear.h"
#include "TaddyGiraffe_Eye.h"
#include "TaddyGiraffe_Sticker.h"
#include "TaddyPanda_Cut.h"
#include "TaddyPanda_Ear.h"
#include "TaddyPanda_Eye.h"
#include "TaddyPanda_Facecut.h"
#include "TaddyPanda_Leg.h"
#include "TaddyPanda_Sticker.h"
#include "TaddyPanda_hand.h"
#include "Taddy_Cut.h"
#include "Taddy_Ear.h"
#include "Taddy_Eye.h"
#include "Taddy_Faceout.h"
#include "Taddy_Leg.h"
#include "Taddy_Stiker.h"
#include "Taddy_hand.h"
#include "engine/transition.h"
#include "monkey.h"

namespace {

struct Stage {
    const char* name;
    engine::Scene* (*make)();
};

const Stage kStages[] = {
    {"HomeScreen", &HomeScreen::scene},
    {"LevelScreen", &LevelScreen::scene},
    {"Coustom", &Coustom::scene},
    {"Taddy_Cut", &Taddy_Cut::scene},
    {"Taddy_Ear", &Taddy_Ear::scene},
    {"Taddy_Eye", &Taddy_Eye::scene},
    {"Taddy_Faceout", &Taddy_Faceout::scene},
    {"Taddy_hand", &Taddy_hand::scene},
    {"Taddy_Leg", &Taddy_Leg::scene},
    {"Taddy_Stiker", &Taddy_Stiker::scene},
    {"TaddyFox_Cut", &TaddyFox_Cut::scene},
    {"TaddyFox_Ear", &TaddyFox_Ear::scene},
    {"TaddyFox_Eye", &TaddyFox_Eye::scene},
    {"TaddyFox_Faceout", &TaddyFox_Faceout::scene},
    {"TaddyFox_hand", &TaddyFox_hand::scene},
    {"TaddyFox_Leg", &TaddyFox_Leg::scene},
    {"TaddyFox_Stiker", &TaddyFox_Stiker::scene},
    {"TaddyGiraffe_Cut", &TaddyGiraffe_Cut::scene},
    {"TaddyGiraffe_Ear", &TaddyGiraffe_Ear::scene},
    {"TaddyGiraffe_Eye", &TaddyGiraffe_Eye::scene},
    {"TaddyGiraffe_Sticker", &TaddyGiraffe_Sticker::scene},
    {"TaddyPanda_Cut", &TaddyPanda_Cut::scene},
    {"TaddyPanda_Ear", &TaddyPanda_Ear::scene},
    {"TaddyPanda_Eye", &TaddyPanda_Eye::scene},
    {"TaddyPanda_Sticker", &TaddyPanda_Sticker::scene},
    {"TaddyPanda_Facecut", &TaddyPanda_Facecut::scene},
    {"TaddyPanda_hand", &TaddyPanda_hand::scene},
    {"TaddyPanda_Leg", &TaddyPanda_Leg::scene},
    {"Robot_Battery_View_H", &Robot_Battery_View_H::scene},
    {"Robot_DentView_H", &Robot_DentView_H::scene},
    {"Robot_Ear_View_H", &Robot_Ear_View_H::scene},
    {"Robot_Leg_View_H", &Robot_Leg_View_H::scene},
    {"Stichise_Zoom", &Stichise_Zoom::scene},
    {"Stichise_Zoom_Stiker", &Stichise_Zoom_Stiker::scene},
    {"MiniGame_Bus_H", &MiniGame_Bus_H::scene},
    {"MiniGame_Car1_H", &MiniGame_Car1_H::scene},
    {"MiniGame_Car2_H", &MiniGame_Car2_H::scene},
    {"MiniGame_Tractor_H", &MiniGame_Tractor_H::scene},
    {"MiniGame_Train_H", &MiniGame_Train_H::scene},
    {"MiniGame_GI_Joe1_H", &MiniGame_GI_Joe1_H::scene},
    {"MiniGame_GI_Joe2_H", &MiniGame_GI_Joe2_H::scene},
    {"MiniGame_Dog_H", &MiniGame_Dog_H::scene},
    {"MiniGame_Pig_H", &MiniGame_Pig_H::scene},
    {"MiniGame_Robot1_H", &MiniGame_Robot1_H::scene},
    {"MiniGame_Robot2_H", &MiniGame_Robot2_H::scene},
    {"MiniGame_Robot3_H", &MiniGame_Robot3_H::scene},
    {"MiniGame_Robot4_H", &MiniGame_Robot4_H::scene},
    {"MiniGame_Robot5_H", &MiniGame_Robot5_H::scene},
    {"MiniGame_TeddyBear_H", &MiniGame_TeddyBear_H::scene},
    {"MiniGame_TeddyFox_H", &MiniGame_TeddyFox_H::scene},
    {"MiniGame_TeddyPanda_H", &MiniGame_TeddyPanda_H::scene},
};

class SceneMonkey : public GameTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(SceneMonkey, RandomInputKeepsTheGameRunningAndTheInvariantsHolding) {
    // The game starts as on a phone; once the title runs, the scene under test is pushed over it
    // the way the counter pushes a repair scene, so a pop has somewhere to go.
    host::Driver& d = startGame(gameOptions(17));
    d.step(2);
    engine::Director::instance().pushScene(
        engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, GetParam().make()));
    d.wait(1.1);
    EXPECT_EQ(d.runningSceneName(), GetParam().name);
    EXPECT_EQ(host::runMonkey(d, 1000, 23), "");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneMonkey, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) { return std::string(info.param.name); });

}  // namespace

// What the four robot repair scenes share: their intro voices, the praise line drawn at the
// finish, and the back key, which leaves each scene for the level chooser at any moment, in the
// magnified close-up too, and tells the counter nothing.
#include "Robot_Battery_View_H.h"
#include "Robot_DentView_H.h"
#include "Robot_Ear_View_H.h"
#include "Robot_Leg_View_H.h"
#include "engine/platform.h"
#include "robot_fixture.h"

using engine::Vec2;
using namespace robot_test;

namespace {

using SceneMaker = engine::Scene* (*)();

struct IntroCase {
    const char* name;
    SceneMaker scene;
    std::vector<seen::Heard> voices;  // seconds after the scene was pushed
};

TEST_F(RobotTest, EachRobotSceneSpeaksItsIntroLinesInTurnAtTheirTimes) {
    const IntroCase cases[] = {
        {"battery", &Robot_Battery_View_H::scene, {{0.5, "play Change the battery now.m4a"}}},
        {"dents", &Robot_DentView_H::scene, {{0.5, "play Remove the dents please.m4a"}, {3.0, "play Fix it all with hammer.m4a"}}},
        {"ear", &Robot_Ear_View_H::scene, {{1.0, "play I Guess its broken.m4a"}}},
        {"leg", &Robot_Leg_View_H::scene, {{1.0, "play Somthing is missing.m4a"}}},
    };
    for (const IntroCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::Driver& d = open(c.scene, 3);
        d.wait(4.0);
        // Nothing else is heard while the child does nothing.
        seen::expectHeard(seen::heard(d, 0), openedAt_, c.voices, std::string("the intro of the ") + c.name + " scene",
                          2 * kTick + kTraceRounding);
    }
}

// A seed whose first draw of the game's random source, modulo `modulo`, is `value`.
uint64_t seedDrawing(uint32_t value, uint32_t modulo) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        engine::seedRandom(seed);
        if (engine::random32() % modulo == value) return seed;
    }
    ADD_FAILURE() << "no seed draws " << value;
    return 0;
}

TEST_F(RobotTest, ThePraiseLineIsTheOneItsDrawOfTenNames) {
    // arc4random() % 10: "Sweet.m4a" for four of the ten, each other line for one.
    const char* const praise[10] = {"Sweet.m4a", "Awesome.m4a", "Beautiful.m4a", "Cool.m4a",  "Sweet.m4a",
                                    "I am impressed.m4a", "Wow.m4a", "Well done.m4a", "Sweet.m4a", "Sweet.m4a"};
    for (uint32_t r = 0; r < 10; ++r) {
        SCOPED_TRACE("draw " + std::to_string(r));
        host::Driver& d = open(&Robot_Ear_View_H::scene, 1);
        d.wait(1.0);  // the intro said
        // The repair finished: the next frame's update draws its line.
        const size_t mark = d.traceMark();
        engine::seedRandom(seedDrawing(r, 10));
        BACK_CUT = 100;
        d.step();
        EXPECT_EQ(BACK_CUT, 0);
        seen::expectHeard(seen::heard(d, mark), d.time(), {{0, std::string("play ") + praise[r]}}, "the praise");
        // 3 s later all effects stop and the scene pops.
        d.wait(3.1);
        EXPECT_NEAR(popAt(mark), d.time() - 0.1 + kTick, 2 * kTick + kTraceRounding);
        EXPECT_EQ(COUSTOM_FLAG, 100);
    }
}

// The back key at one moment of one scene.
struct BackKeyCase {
    const char* moment;
    SceneMaker scene;
    int model;
    std::function<void(RobotTest&)> before;  // brings the scene to the moment
};

class RobotBackKeyTest : public RobotTest {
public:
    // The fixture's plays, for the cases' moments.
    void hold(const Vec2& from, const Vec2& to) {
        game().down(from.x, from.y);
        game().step();
        game().move(to.x, to.y);
        game().step();
    }
    void doorOpenBatteryHeld() {
        tapDoor();
        hold({383, 81}, {500, 300});
    }
    void batteryRepaired() {
        playBattery();
        game().wait(1.0);
    }
    void hammerHeld() { hold({426, 71}, {700, 900}); }
    void dentsRepaired() {
        knockAll(top<Robot_DentView_H>());
        game().wait(1.0);
    }
    void earHeld() { hold({261, 77}, {500, 500}); }
    void earCloseUp() {
        fit({261, 77}, kEarSockets[model() - 1]);
        screwdriverTo({550, 110}, kEarSockets[model() - 1]);
        game().wait(0.7);
        stroke({{247, 78}, {306, 281}});
    }
    void earRepaired() {
        playEar(top<Robot_Ear_View_H>());
        game().wait(2.5);
    }
    void legCloseUp() {
        fit({132, 87}, kLegSockets[model() - 1]);
        screwdriverTo({689, 114}, kLegScrews[model() - 1]);
        game().wait(0.7);
    }
    void footCloseUp() {
        auto* scene = top<Robot_Leg_View_H>();
        legCloseUp();
        screwIn(scene);
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
        fit({389, 90}, kFootSockets[model() - 1]);
        screwdriverTo({689, 114}, kFootScrews[model() - 1]);
        game().wait(0.7);
    }
    void legRepaired() {
        playLeg(top<Robot_Leg_View_H>());
        game().wait(2.5);
    }
};

TEST_F(RobotBackKeyTest, TheBackKeyLeavesEveryRobotSceneForOneChooserAtAnyMoment) {
    using T = RobotBackKeyTest;
    const BackKeyCase cases[] = {
        {"battery, during the intro", &Robot_Battery_View_H::scene, 3, {}},
        {"battery, the door open and the battery in hand", &Robot_Battery_View_H::scene, 2,
         [](RobotTest& t) { static_cast<T&>(t).doorOpenBatteryHeld(); }},
        {"battery, celebrating", &Robot_Battery_View_H::scene, 3, [](RobotTest& t) { static_cast<T&>(t).batteryRepaired(); }},
        {"dents, during the intro", &Robot_DentView_H::scene, 1, {}},
        {"dents, the hammer in hand", &Robot_DentView_H::scene, 4, [](RobotTest& t) { static_cast<T&>(t).hammerHeld(); }},
        {"dents, celebrating", &Robot_DentView_H::scene, 5, [](RobotTest& t) { static_cast<T&>(t).dentsRepaired(); }},
        {"ear, during the intro", &Robot_Ear_View_H::scene, 2, {}},
        {"ear, the ear in hand", &Robot_Ear_View_H::scene, 5, [](RobotTest& t) { static_cast<T&>(t).earHeld(); }},
        {"ear, in the close-up", &Robot_Ear_View_H::scene, 1, [](RobotTest& t) { static_cast<T&>(t).earCloseUp(); }},
        {"ear, celebrating", &Robot_Ear_View_H::scene, 3, [](RobotTest& t) { static_cast<T&>(t).earRepaired(); }},
        {"leg, during the intro", &Robot_Leg_View_H::scene, 4, {}},
        {"leg, in the leg's close-up", &Robot_Leg_View_H::scene, 1, [](RobotTest& t) { static_cast<T&>(t).legCloseUp(); }},
        {"leg, in the foot's close-up", &Robot_Leg_View_H::scene, 2, [](RobotTest& t) { static_cast<T&>(t).footCloseUp(); }},
        {"leg, celebrating", &Robot_Leg_View_H::scene, 5, [](RobotTest& t) { static_cast<T&>(t).legRepaired(); }},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.moment);
        open(c.scene, c.model);
        if (c.before) c.before(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(runningScene(), nullptr);
        const size_t mark = game().traceMark();
        game().key(6);
        expectOneChooser(game(), mark);
        EXPECT_EQ(popAt(mark), -1);
    }
}

}  // namespace

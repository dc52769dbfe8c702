#pragma once
// The robot's tests: the game started through the host's driver, a robot repair scene pushed over
// a counter stand-in as the counter pushes it, touches at design points, and what the trace shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "QIRImage.h"
#include "Robot_Battery_View_H.h"
#include "Robot_Body.h"
#include "Robot_DentView_H.h"
#include "Robot_Ear_View_H.h"
#include "Robot_Leg_View_H.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"

// The counter as the repair scenes see it: the scene they are pushed over and pop back to.
class RobotTestCounter : public engine::Layer {
public:
    static RobotTestCounter* create() { return engine::makeAutoreleased<RobotTestCounter>(); }
};

namespace robot_test {

constexpr double kTick = 1.0 / 60;
constexpr double kTraceRounding = 0.002;

inline bool near(const engine::Vec2& got, float x, float y, float tolerance = 0.01f) {
    return std::fabs(got.x - x) <= tolerance && std::fabs(got.y - y) <= tolerance;
}

inline bool parked(const engine::Node* n) { return n && near(n->getPosition(), 10000, 10000); }

inline size_t countOf(const std::vector<std::string>& all, const std::string& what) {
    return static_cast<size_t>(std::count(all.begin(), all.end(), what));
}

inline const char* const kPartNames[] = {"Robo_Body_Shedow", "Nack",       "Face_Up_Light", "Left_Ear",   "Right_Ear",
                                         "Face",             "Lips",       "Left_Eye",      "Right_Eye",  "Right_Foot",
                                         "Left_Foot",        "Left_Leg",   "Right_Leg",     "Lag_Up_Part", "Body_Down",
                                         "Left_Hand",        "Right_Hand", "Body",          "Cloes_Dor"};

// Names for a built robot's sprites: its parts by name, the compartment as "box", "gear N",
// "battery box" and "open door".
inline std::string nameOf(const RobotSprites& s, const engine::Node* n) {
    for (size_t p = 0; p < RobotSprites::kParts; ++p)
        if (s.parts[p] == n) return kPartNames[p];
    if (n == s.viewBox) return "box";
    if (n == s.batteryBox) return "battery box";
    if (n == s.openDoor) return "open door";
    for (size_t g = 0; g < s.gears.size(); ++g)
        if (s.gears[g] == n) return "gear " + std::to_string(g + 1);
    return "";
}

// The robot's sprites among `parent`'s children that stand on the board and are shown, bottom to
// top.
inline std::vector<std::string> stack(const engine::Node* parent, const RobotSprites& s) {
    std::vector<std::string> out;
    for (engine::Node* c : parent->sortedChildren()) {
        const std::string name = nameOf(s, c);
        if (!name.empty() && !parked(c) && c->isVisible()) out.push_back(name);
    }
    return out;
}

inline void resetGlobals() {
    TOY_RANDOM_DIGIT = 0;
    Car_Selection = 2;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    music = effects = 1;
}

class RobotTest : public GameTest {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override {
        GameTest::TearDown();
        resetGlobals();
    }

    // The counter stand-in runs, then `repair` of `model` is pushed over it in the counter's
    // 1-second progress in-out; answers once the repair scene is on screen.
    host::Driver& open(const std::function<engine::Scene*()>& repair, int model, uint64_t seed = 1) {
        host::Driver& d = openOver<RobotTestCounter>(repair, [model] { Car_Selection = model; }, seed);
        openedAt_ = d.time() - 1.1;
        return d;
    }


    // ---- the battery: the door open, the battery into its slot, the door shut once lit ----
    void tapDoor(Robot_Battery_View_H* scene) { tapAt(onBoard(scene->door())); }
    void dropBattery(Robot_Battery_View_H* scene) { stroke({{383, 81}, onBoard(scene->slotMarker())}); }
    void playBattery(Robot_Battery_View_H* scene) {
        tapDoor(scene);
        dropBattery(scene);
        game().wait(2.6);
        tapDoor(scene);
    }

    // ---- the dents: the hammer from its button onto dent k, its head 70 above the finger ----
    void knock(Robot_DentView_H* scene, int k) {
        const engine::Vec2 m = onBoard(scene->dentMarkerOf(k));
        stroke({{426, 71}, {m.x, m.y - 70}});
    }
    void knockAll(Robot_DentView_H* scene) {
        for (int k = 1; k <= 8; ++k)
            if (scene->state(k) == Robot_DentView_H::kDented) {
                knock(scene, k);
                game().wait(1.6);
            }
    }

    // ---- the parts and the close-up ----
    // A part from its button onto its socket, and the lift there.
    void fit(const engine::Vec2& button, const engine::Vec2& socket) { stroke({button, socket}); }
    // The screwdriver from the panel: its tip rides 118 left of and 71 below the finger.
    void screwdriverTo(const engine::Vec2& from, const engine::Node* target) {
        const engine::Vec2 t = onBoard(target);
        stroke({from, {t.x + 118, t.y + 71}});
    }
    void placeScrews() {
        stroke({{247, 78}, {306, 281}});
        stroke({{247, 78}, {491, 731}});
    }
    // The close-up's screwdriver: its tip 207 left of and 147 below the finger low on the board,
    // 230 right of and 100 above it high up.
    static engine::Vec2 driveFinger(int hole) {
        return hole == 0 ? engine::Vec2(306 + 207, 281 + 147) : engine::Vec2(491 - 230, 731 - 100);
    }
    void drive(int hole) { stroke({{550, 110}, driveFinger(hole)}); }
    // Both screws in and driven; answers once the close-up has shrunk away.
    void screwIn(Robot_PartFrame* scene) {
        game().wait(0.7);
        placeScrews();
        drive(0);
        game().wait(3.3);
        drive(1);
        ASSERT_TRUE(runUntil([&] { return scene->zoomLayer()->getScaleX() == 0 && scene->closeUp().closing(); }, 4));
    }
    void playEar(Robot_Ear_View_H* scene) {
        fit({261, 77}, onBoard(scene->earTargetMarker()));
        screwdriverTo({550, 110}, scene->earTargetMarker());
        screwIn(scene);
    }
    void playLeg(Robot_Leg_View_H* scene) {
        fit({132, 87}, onBoard(scene->legTargetMarker()));
        screwdriverTo({689, 114}, scene->screwTarget());
        screwIn(scene);
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
        fit({389, 90}, onBoard(scene->footTargetMarker()));
        screwdriverTo({689, 114}, scene->screwTarget());
        screwIn(scene);
    }

    // The frame's finish from the moment Start_Particle passes: its sound, BACK_CUT 100 for one
    // frame 0.8 s later, a praise line in the next frame, the pop 3 s after that with all effects
    // stopped, and COUSTOM_FLAG 100 for the counter beneath.
    void expectFinish(size_t mark) {
        host::Driver& d = game();
        d.wait(6.0);
        const double burst = playedAt("Partical_3.m4a", mark);
        ASSERT_GT(burst, 0);
        ASSERT_EQ(backCutSeen_.size(), 1u);
        EXPECT_NEAR(backCutSeen_.back(), burst + 0.8, kTick + kTraceRounding);
        const std::vector<std::string> praise{"Sweet.m4a", "Awesome.m4a", "Beautiful.m4a", "Cool.m4a",
                                              "I am impressed.m4a", "Wow.m4a", "Well done.m4a"};
        size_t praised = 0;
        for (const std::string& p : praise) {
            const double at = playedAt(p, mark);
            if (at < 0) continue;
            ++praised;
            EXPECT_NEAR(at, burst + 0.8 + kTick, kTick + kTraceRounding);
        }
        EXPECT_EQ(praised, 1u);
        EXPECT_NEAR(popAt(mark), burst + 3.8 + kTick, kTick + kTraceRounding);
        EXPECT_EQ(COUSTOM_FLAG, 100);
        EXPECT_NE(top<RobotTestCounter>(), nullptr);
        EXPECT_EQ(engine::Director::instance().stackSize(), 1u);
    }

    double openedAt_ = 0;
};

}  // namespace robot_test

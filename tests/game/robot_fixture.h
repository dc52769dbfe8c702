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
#include "seen_and_heard.h"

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

// ---------------------------------------------------------------- the robot as its models draw it

// Where each model puts each part (design units), whether it mirrors it and the z-order it gives
// it; a part a model leaves off the board is parked.
struct PartPlace {
    float x = 0, y = 0;
    bool mirrored = false;
    int z = 0;
    bool parked = false;
};
constexpr PartPlace kOffBoard{0, 0, false, 0, true};
// By part (in kPartNames' order), then model 1 to 5.
inline const PartPlace kPlaces[19][5] = {
    /* Robo_Body_Shedow */ {{452, 490, false, -2}, {441, 484, false, -2}, {419, 524, false, -2}, {419, 524, false, -2}, {448, 502, false, -2}},
    /* Nack             */ {{392, 760}, {385, 605, false, 2}, {378, 772}, {372, 686}, {353, 638}},
    /* Face_Up_Light    */ {{393, 930}, {383, 588}, {378, 723}, {373, 621, false, 2}, {357, 921}},
    /* Left_Ear         */ {{300, 845}, {184, 785, false, 4}, {303, 871}, {243, 841}, {188, 823}},
    /* Right_Ear        */ {{489, 845}, {585, 783, false, 4}, {460, 870}, {505, 841, true}, {522, 823}},
    /* Face             */ {{393, 838}, {388, 746, false, 3}, {381, 876}, {375, 836}, {356, 778}},
    /* Lips             */ {{393, 802}, {383, 661, false, 4}, {382, 833}, kOffBoard, {360, 695}},
    /* Left_Eye         */ {{358, 852}, {330, 726, false, 4}, kOffBoard, kOffBoard, {300, 796}},
    /* Right_Eye        */ {{435, 851}, {445, 732, false, 4}, {382, 898}, {375, 815}, {410, 796}},
    /* Right_Foot       */ {{473, 199}, {507, 206, false, 2}, {463, 365}, {450, 160}, {432, 217}},
    /* Left_Foot        */ {{314, 199}, {264, 206, false, 2}, {279, 364, true}, {297, 157}, {287, 217}},
    /* Left_Leg         */ {{286, 300, true}, {308, 307}, {258, 301, true}, {295, 246}, {293, 305}},
    /* Right_Leg        */ {{496, 298}, {460, 309}, {486, 301}, {449, 250}, {423, 305}},
    /* Lag_Up_Part      */ {{393, 410}, {255, 441, false, 2}, {291, 617, false, 3}, kOffBoard, {362, 396}},
    /* Body_Down        */ {kOffBoard, kOffBoard, {375, 473}, kOffBoard, kOffBoard},
    /* Left_Hand        */ {{199, 591, true}, {136, 418}, {242, 601}, {177, 468, true}, {218, 503}},
    /* Right_Hand       */ {{590, 587}, {639, 414, true}, {516, 604, true}, {570, 469}, {503, 503}},
    /* Body             */ {{394, 600}, {381, 430}, {377, 618}, {376, 498}, {361, 514}},
    /* Cloes_Dor        */ {{394, 600}, kOffBoard, {377, 623}, {376, 498}, {361, 514}},
};

// A part's pictures: the plain one, and the lighting one of the models named (the lit robot
// shows the plain picture on the others); "%d" is the model. Model 2's eyes have names of their own.
struct PartPictures {
    const char* plain;
    const char* lit;
    std::vector<int> litModels;
};
inline const PartPictures kPictures[19] = {
    {"R_%d_Robo_Body_Shedow.png", nullptr, {}},
    {"R_%d_Nack.png", nullptr, {}},
    {"R_%d_Face_Up_Light.png", "R_%d_Lighting_Face_Up_Light.png", {1, 4, 5}},
    {"R_%d_Left_Ear.png", "R_%d_Lighting_Left_Ear.png", {1, 3, 5}},
    {"R_%d_Right_Ear.png", "R_%d_Lighting_Right_Ear.png", {1, 3, 5}},
    {"R_%d_Face.png", "R_%d_Lighting_Face.png", {2}},
    {"R_%d_Lips.png", "R_%d_Lighting_Lips.png", {1, 3, 5}},
    {"R_%d_Eye.png", "R_%d_Lighting_Eye.png", {1, 3, 4, 5}},
    {"R_%d_Eye.png", "R_%d_Lighting_Eye.png", {1, 3, 4, 5}},
    {"R_%d_Right_Foot.png", nullptr, {}},
    {"R_%d_Left_Foot.png", nullptr, {}},
    {"R_%d_Left_Leg.png", "R_%d_Lighting_Leg.png", {1}},
    {"R_%d_Right_Leg.png", "R_%d_Lighting_Leg.png", {1}},
    {"R_%d_Lag_Up_Part.png", nullptr, {}},
    {"R_3_Body_Down.png", nullptr, {}},
    {"R_%d_Left_Hand.png", "R_%d_Lighting_Hand.png", {1, 4}},
    {"R_%d_Right_Hand.png", "R_%d_Lighting_Hand.png", {1, 4}},
    {"R_%d_Body.png", "R_%d_Lighting_Body.png", {2}},
    {"R_%d_Cloes_Dor.png", "R_%d_Lighting_Cloes_Dor.png", {1, 3, 4, 5}},
};

inline std::string withModel(const char* pattern, int model, int n = 0) {
    char out[96];
    std::snprintf(out, sizeof out, pattern, model, n);
    return out;
}

inline int partIndex(const std::string& name) {
    for (int p = 0; p < 19; ++p)
        if (name == kPartNames[p]) return p;
    return -1;
}

inline std::string partPicture(int part, int model, bool lit) {
    const std::string name = kPartNames[part];
    if (model == 2 && (name == "Left_Eye" || name == "Right_Eye"))
        return (lit ? "R_2_Lighting_" : "R_2_") + name + ".png";
    const PartPictures& p = kPictures[part];
    const bool lighting = lit && p.lit && std::count(p.litModels.begin(), p.litModels.end(), model) > 0;
    return withModel(lighting ? p.lit : p.plain, model);
}

// The lit robot of each model, bottom to top.
inline const std::vector<std::string> kLitStacks[] = {
    {"Robo_Body_Shedow", "Nack", "Face_Up_Light", "Left_Ear", "Right_Ear", "Face", "Lips", "Left_Eye", "Right_Eye",
     "Right_Foot", "Left_Foot", "Left_Leg", "Right_Leg", "Lag_Up_Part", "Left_Hand", "Right_Hand", "Body", "Cloes_Dor"},
    {"Robo_Body_Shedow", "Face_Up_Light", "Left_Leg", "Right_Leg", "Left_Hand", "Right_Hand", "Body", "Left_Foot",
     "Right_Foot", "Lag_Up_Part", "Nack", "Face", "Lips", "Left_Eye", "Right_Eye", "Left_Ear", "Right_Ear"},
    {"Robo_Body_Shedow", "Nack", "Face_Up_Light", "Left_Ear", "Right_Ear", "Face", "Lips", "Right_Eye", "Right_Foot",
     "Left_Foot", "Left_Leg", "Right_Leg", "Body_Down", "Left_Hand", "Right_Hand", "Body", "Cloes_Dor", "Lag_Up_Part"},
    {"Robo_Body_Shedow", "Nack", "Left_Ear", "Right_Ear", "Face", "Right_Eye", "Right_Foot", "Left_Foot", "Left_Leg",
     "Right_Leg", "Left_Hand", "Right_Hand", "Body", "Cloes_Dor", "Face_Up_Light"},
    {"Robo_Body_Shedow", "Nack", "Face_Up_Light", "Left_Ear", "Right_Ear", "Face", "Lips", "Left_Eye", "Right_Eye",
     "Right_Foot", "Left_Foot", "Left_Leg", "Right_Leg", "Lag_Up_Part", "Left_Hand", "Right_Hand", "Body", "Cloes_Dor"},
};

// ---- the battery compartment ----

struct Placed {
    float x = 0, y = 0;
    int z = 0;
};
struct CompartmentPlaces {
    Placed viewBox, batteryBox, openDoor, door;  // the shut door of the battery views
    std::vector<Placed> gears;
};
inline const CompartmentPlaces kCompartments[5] = {
    {{394, 600}, {394, 551, 10}, {573, 594, 10}, {394, 600, 21},
     {{358, 691, 2}, {430, 686, 2}, {406, 692}, {384, 665}, {345, 639}, {385, 631, 1}, {415, 640}, {459, 631}}},
    {{381, 430, 3}, {379, 410, 10}, {637, 428, 10}, {381, 430, 21},
     {{280, 474, 5}, {364, 483, 6}, {452, 511, 5}, {403, 506, 5}, {337, 512, 5}, {438, 479, 5}, {495, 480, 5}}},
    {{383, 625}, {380, 616, 10}, {575, 620, 10}, {377, 623, 21},
     {{360, 660}, {374, 678}, {355, 676}, {345, 670}, {387, 663}, {459, 630}, {469, 645}, {455, 658}, {470, 667},
      {326, 665}, {338, 680}, {298, 670}, {316, 679}}},
    {{369, 478}, {372, 431, 10}, {546, 481, 10}, {369, 478, 21},
     {{375, 563}, {409, 519}, {346, 503}, {315, 511}, {286, 490}, {376, 504}, {343, 538}, {356, 535}, {404, 551},
      {314, 537}, {379, 531}, {433, 496}, {457, 525}, {462, 499}, {443, 514}}},
    {{361, 514}, {360, 484, 10}, {540, 514, 10}, {361, 514, 21},
     {{465, 561}, {438, 578}, {412, 595}, {363, 573, 2}, {318, 580, 2}, {399, 569}, {388, 596}, {444, 553}, {425, 553},
      {361, 588}, {272, 557}, {330, 601}, {303, 584}}},
};

inline std::vector<std::string> gearNames(std::initializer_list<int> gears) {
    std::vector<std::string> out;
    for (int g : gears) out.push_back("gear " + std::to_string(g));
    return out;
}
inline std::vector<std::string> joinedNames(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The dark robot with its battery compartment, bottom to top.
inline const std::vector<std::string> kBatteryStacks[] = {
    joinedNames({{"Robo_Body_Shedow", "Nack", "Face_Up_Light", "Left_Ear", "Right_Ear", "Face", "Lips", "Left_Eye",
                  "Right_Eye", "Right_Foot", "Left_Foot", "Left_Leg", "Right_Leg", "Lag_Up_Part", "Left_Hand",
                  "Right_Hand", "Body", "box"},
                 gearNames({3, 4, 5, 7, 8, 6, 1, 2}),
                 {"battery box", "Cloes_Dor"}}),
    joinedNames({{"Robo_Body_Shedow", "Face_Up_Light", "Left_Leg", "Right_Leg", "Left_Hand", "Right_Hand", "Body",
                  "Left_Foot", "Right_Foot", "Lag_Up_Part", "Nack", "box", "Face", "Lips", "Left_Eye", "Right_Eye",
                  "Left_Ear", "Right_Ear"},
                 gearNames({1, 3, 4, 5, 6, 7, 2}),
                 {"battery box", "Cloes_Dor"}}),
    joinedNames({{"Robo_Body_Shedow", "Nack", "Face_Up_Light", "Left_Ear", "Right_Ear", "Face", "Lips", "Right_Eye",
                  "Right_Foot", "Left_Foot", "Left_Leg", "Right_Leg", "Body_Down", "Left_Hand", "Right_Hand", "Body",
                  "box"},
                 gearNames({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
                 {"battery box", "Cloes_Dor", "Lag_Up_Part"}}),
    joinedNames({{"Robo_Body_Shedow", "Nack", "Left_Ear", "Right_Ear", "Face", "Right_Eye", "Right_Foot", "Left_Foot",
                  "Left_Leg", "Right_Leg", "Left_Hand", "Right_Hand", "Body", "box"},
                 gearNames({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
                 {"Face_Up_Light", "battery box", "Cloes_Dor"}}),
    joinedNames({{"Robo_Body_Shedow", "Nack", "Face_Up_Light", "Left_Ear", "Right_Ear", "Face", "Lips", "Left_Eye",
                  "Right_Eye", "Right_Foot", "Left_Foot", "Left_Leg", "Right_Leg", "Lag_Up_Part", "Left_Hand",
                  "Right_Hand", "Body", "box"},
                 gearNames({1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 4, 5}),
                 {"battery box", "Cloes_Dor"}}),
};

// A part's row as the robot of `model` draws it: lit, or dark with the battery views' shut door
// (over the compartment, z 21) and model 3's leg top above it (z 100).
inline seen::Row partRow(const std::string& name, int model, bool lit) {
    const int p = partIndex(name);
    const PartPlace& at = kPlaces[p][model - 1];
    seen::Row r{partPicture(p, model, lit), at.x, at.y, at.z, at.mirrored};
    if (!lit && name == "Cloes_Dor") {
        const Placed& door = kCompartments[model - 1].door;
        r.x = door.x;
        r.y = door.y;
        r.z = door.z;
    }
    if (!lit && name == "Lag_Up_Part" && model == 3) r.z = 100;
    return r;
}

// The lit robot of `model`, bottom to top, without the parts named in `missing`.
inline std::vector<seen::Row> litRobot(int model, const std::vector<std::string>& missing = {}) {
    std::vector<seen::Row> out;
    for (const std::string& name : kLitStacks[model - 1])
        if (std::find(missing.begin(), missing.end(), name) == missing.end()) out.push_back(partRow(name, model, true));
    return out;
}

// The dark robot of `model` with its battery compartment under the shut door, bottom to top.
inline std::vector<seen::Row> darkRobot(int model) {
    const CompartmentPlaces& c = kCompartments[model - 1];
    std::vector<seen::Row> out;
    for (const std::string& name : kBatteryStacks[model - 1]) {
        if (name == "box") out.push_back({withModel("R_%d_Bettry_View_Box.png", model), c.viewBox.x, c.viewBox.y, c.viewBox.z});
        else if (name == "battery box")
            out.push_back({withModel("R_%d_Bettry_Box.png", model), c.batteryBox.x, c.batteryBox.y, c.batteryBox.z});
        else if (name.rfind("gear ", 0) == 0) {
            const int g = std::stoi(name.substr(5));
            const Placed& at = c.gears[static_cast<size_t>(g - 1)];
            out.push_back({withModel("R_%d_Gear_%d.png", model, g), at.x, at.y, at.z});
        } else
            out.push_back(partRow(name, model, false));
    }
    return out;
}

// Only the robot's own pictures (and its compartment's), not a scene's markers or tools.
inline bool robotPicture(const std::string& picture) {
    return picture.rfind("R_", 0) == 0 && picture.find("_Dant_") == std::string::npos &&
           picture.find("_Bettry.png") == std::string::npos;
}

// ---------------------------------------------------------------- places the scenes answer at

// The battery scene: the shut door's target, the battery box (where the battery goes in) and the
// door's target beside the open door once the robot is lit, by model.
inline const engine::Vec2 kDoorShut[5] = {{291, 590}, {244, 455}, {279, 624}, {254, 475}, {243, 525}};
inline const engine::Vec2 kDoorWhenLit[5] = {{636, 588}, {703, 439}, {631, 608}, {580, 475}, {582, 516}};
inline engine::Vec2 batteryBoxOf(int model) {
    const Placed& b = kCompartments[model - 1].batteryBox;
    return {b.x, b.y};
}

// The dents' points by model (dent 2 has none: (0, 0)).
inline const engine::Vec2 kDentPoints[5][8] = {
    {{328, 318}, {0, 0}, {204, 573}, {577, 707}, {364, 786}, {584, 578}, {503, 207}, {294, 681}},
    {{319, 203}, {0, 0}, {674, 327}, {107, 344}, {537, 374}, {260, 781}, {219, 539}, {553, 705}},
    {{205, 186}, {0, 0}, {548, 566}, {358, 422}, {356, 820}, {471, 657}, {298, 582}, {217, 586}},
    {{296, 246}, {0, 0}, {597, 358}, {371, 463}, {318, 743}, {481, 608}, {450, 284}, {270, 622}},
    {{258, 187}, {0, 0}, {528, 588}, {264, 833}, {196, 578}, {425, 300}, {464, 715}, {291, 309}},
};

// The sockets of the parts the ear and leg scenes fit, and the screws' points, by model.
inline const engine::Vec2 kEarSockets[5] = {{300, 845}, {184, 785}, {303, 871}, {243, 841}, {188, 823}};
inline const engine::Vec2 kLegSockets[5] = {{286, 300}, {308, 307}, {258, 301}, {295, 246}, {293, 305}};
inline const engine::Vec2 kFootSockets[5] = {{314, 199}, {264, 206}, {279, 364}, {297, 157}, {287, 217}};
inline const engine::Vec2 kLegScrews[5] = {{317, 353}, {302, 309}, {286, 426}, {296, 326}, {293, 366}};
inline const engine::Vec2 kFootScrews[5] = {{317, 226}, {271, 230}, {292, 356}, {297, 160}, {293, 230}};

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
    static int model() { return Car_Selection; }
    void tapDoor() { tapAt(kDoorShut[model() - 1]); }
    void tapLitDoor() { tapAt(kDoorWhenLit[model() - 1]); }
    void dropBattery() { stroke({{383, 81}, batteryBoxOf(model())}); }
    void playBattery() {
        tapDoor();
        dropBattery();
        game().wait(2.6);
        tapLitDoor();
    }

    // ---- the dents: the hammer from its button onto dent k, its head 70 above the finger ----
    void knock(int k) {
        const engine::Vec2& p = kDentPoints[model() - 1][k - 1];
        stroke({{426, 71}, {p.x, p.y - 70}});
    }
    void knockAll(Robot_DentView_H* scene) {
        for (int k = 1; k <= 8; ++k)
            if (scene->state(k) == Robot_DentView_H::kDented) {
                knock(k);
                game().wait(1.6);
            }
    }

    // ---- the parts and the close-up ----
    // A part from its button onto its socket, and the lift there.
    void fit(const engine::Vec2& button, const engine::Vec2& socket) { stroke({button, socket}); }
    // The screwdriver from the panel: its tip rides 118 left of and 71 below the finger.
    void screwdriverTo(const engine::Vec2& from, const engine::Vec2& target) { stroke({from, {target.x + 118, target.y + 71}}); }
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
        fit({261, 77}, kEarSockets[model() - 1]);
        screwdriverTo({550, 110}, kEarSockets[model() - 1]);
        screwIn(scene);
    }
    void playLeg(Robot_Leg_View_H* scene) {
        fit({132, 87}, kLegSockets[model() - 1]);
        screwdriverTo({689, 114}, kLegScrews[model() - 1]);
        screwIn(scene);
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
        fit({389, 90}, kFootSockets[model() - 1]);
        screwdriverTo({689, 114}, kFootScrews[model() - 1]);
        screwIn(scene);
    }

    // Waits for the pointing hand's jump, turned to `angle`, and answers when its 1 s slide
    // upright began (the slide may take its first step in the jump's own frame); -1 when no jump
    // came within `seconds`.
    double handJumped(const engine::Node* hand, float angle, double seconds = 2) {
        if (!runUntil([&] { return std::fabs(hand->getRotation() - angle) < 5; }, seconds)) return -1;
        const double stepsIn = std::round((1 - hand->getRotation() / angle) * 60);
        return game().time() - stepsIn * kTick;
    }
    // The hand's slide from `from` to `to` in 1 s, turning upright, followed from its start.
    void expectHandSlide(const engine::Node* hand, double start, const engine::Vec2& from, const engine::Vec2& to,
                         float angle, const std::string& what) {
        const engine::Vec2 mid = seen::lerp(from, to, 0.5f);
        seen::expectPath(game(), hand, start, {{0.5, mid.x, mid.y}}, what, 1.5f);
        EXPECT_NEAR(hand->getRotation(), angle / 2, 2) << what << " half way";
        seen::expectPath(game(), hand, start, {{1.0, to.x, to.y}}, what, 1.5f);
        EXPECT_NEAR(hand->getRotation(), 0, 2) << what << " at its end";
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

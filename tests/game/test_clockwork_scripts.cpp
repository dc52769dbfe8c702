// The clockwork toys' and the spring box's host scripts of host/repairs/, played line by line as
// `toyshop --scene NAME [--visit N] [--seed N] --script FILE` plays them: each scene to its end
// with the globals it hands over, the back key in each scene and close-up, the visits from the
// counter for every fault, and what the counter shows before and after each repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clockwork_fixture.h"
#include "script.h"

using namespace clockwork_test;

namespace {

struct HostScript {
    const char* file;
    const char* scene;  // opened by name, as --scene opens it
    int visit = 0;      // --visit
    uint64_t seed = 1;  // --seed
    std::vector<std::string> pushed;  // the scenes pushed, in order (a repair opened by name too)
    int backCuts = 1;                 // writes of 100 to BACK_CUT
    int flag = 100;                   // what COUSTOM_FLAG was handed, 0 for nothing
    const char* endsIn = "HomeScreen";
};

void PrintTo(const HostScript& s, std::ostream* os) { *os << s.file << " " << s.scene << " seed " << s.seed; }

std::vector<std::string> scriptLines(const std::string& file) {
    std::ifstream in(repoPath("host/repairs/" + file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A script of host/repairs/ played from the scene it opens.
class ClockworkScriptRun : public GameTest {
protected:
    void TearDown() override {
        Coustom::setFirstVisit(1);
        GameTest::TearDown();
    }

    host::Driver& play(const std::string& file, const std::string& scene, int visit, uint64_t seed) {
        const std::vector<std::string> lines = scriptLines(file);
        EXPECT_FALSE(lines.empty()) << file;
        host::Driver& d = openScene(scene, gameOptions(seed), [visit] {
            if (visit) Coustom::setFirstVisit(visit);
        });
        host::ScriptRunner runner(d);
        std::string error;
        for (const std::string& line : lines) EXPECT_TRUE(runner.run(line, error)) << line << ": " << error;
        return d;
    }
    int writes(const std::string& global, int value) const {
        int n = 0;
        for (const host::Json& e : driver_->events("global")) n += e["name"] == global && e["value"] == value;
        return n;
    }
};

const char* const kScenes[] = {"Key_Boy_Ear",           "Key_Boy_Eye",         "Key_Boy_Hand",
                               "Key_Boy_Key",           "Key_Boy_Leg",         "Key_Specship_BrokenGlass",
                               "Key_Specship_Hammer",   "Key_Specship_Key",    "Key_Specship_Light",
                               "Boxing_View3_SD"};

std::vector<HostScript> hostScripts() {
    std::vector<HostScript> all{
        {"boy_ear.txt", "Key_Boy_Ear", 0, 1, {"Key_Boy_Ear", "Zoom_Ear"}},
        {"boy_hand.txt", "Key_Boy_Hand", 0, 1, {"Key_Boy_Hand", "Zoom_Hand"}},
        {"boy_leg.txt", "Key_Boy_Leg", 0, 1, {"Key_Boy_Leg", "Zoom_Leg"}},
        {"boy_eye.txt", "Key_Boy_Eye", 0, 1, {"Key_Boy_Eye"}},
        {"boy_key.txt", "Key_Boy_Key", 0, 1, {"Key_Boy_Key"}},
        {"ship_pane.txt", "Key_Specship_BrokenGlass", 0, 1, {"Key_Specship_BrokenGlass"}},
        {"ship_dent.txt", "Key_Specship_Hammer", 0, 1, {"Key_Specship_Hammer"}},
        {"ship_key.txt", "Key_Specship_Key", 0, 1, {"Key_Specship_Key"}},
        {"ship_lamp.txt", "Key_Specship_Light", 0, 1, {"Key_Specship_Light"}},
        {"spring_box.txt", "Boxing_View3_SD", 0, 1, {"Boxing_View3_SD"}, 0, 1001},
        {"glue_partial.txt", "Zoom_Hand", 0, 1, {"Zoom_Hand"}, 0, 0, "Zoom_Hand"},
        {"glue_shot.txt", "Zoom_Ear", 0, 1, {"Zoom_Ear"}, 0, 0, "Zoom_Ear"},
        // The back key in each close-up, over its repair scene: the chooser alone, nothing reported.
        {"boy_ear_back.txt", "Key_Boy_Ear", 0, 1, {"Key_Boy_Ear", "Zoom_Ear"}, 0, 0, "LevelScreen"},
        {"boy_hand_back.txt", "Key_Boy_Hand", 0, 1, {"Key_Boy_Hand", "Zoom_Hand"}, 0, 0, "LevelScreen"},
        {"boy_leg_back.txt", "Key_Boy_Leg", 0, 1, {"Key_Boy_Leg", "Zoom_Leg"}, 0, 0, "LevelScreen"},
        // From the counter, for every fault: the repair the tap opens (and its close-up), back to
        // the counter.
        {"boy_ear_visit.txt", "Coustom", 2, 2, {"Key_Boy_Ear", "Zoom_Ear"}, 1, 100, "Coustom"},
        {"boy_ear_visit.txt", "Coustom", 2, 7, {"Key_Boy_Ear", "Zoom_Ear"}, 1, 100, "Coustom"},
        {"boy_eye_visit.txt", "Coustom", 2, 5, {"Key_Boy_Eye"}, 1, 100, "Coustom"},
        {"boy_leg_visit.txt", "Coustom", 2, 3, {"Key_Boy_Leg", "Zoom_Leg"}, 1, 100, "Coustom"},
        {"boy_leg_visit.txt", "Coustom", 2, 1, {"Key_Boy_Leg", "Zoom_Leg"}, 1, 100, "Coustom"},
        {"boy_key_visit.txt", "Coustom", 2, 11, {"Key_Boy_Key"}, 1, 100, "Coustom"},
        {"boy_hand_visit.txt", "Coustom", 2, 19, {"Key_Boy_Hand", "Zoom_Hand"}, 1, 100, "Coustom"},
        {"ship_pane_visit.txt", "Coustom", 3, 6, {"Key_Specship_BrokenGlass"}, 1, 100, "Coustom"},
        {"ship_dent_visit.txt", "Coustom", 3, 4, {"Key_Specship_Hammer"}, 1, 100, "Coustom"},
        {"ship_key_visit.txt", "Coustom", 3, 2, {"Key_Specship_Key"}, 1, 100, "Coustom"},
        {"ship_lamp_visit.txt", "Coustom", 3, 1, {"Key_Specship_Light"}, 1, 100, "Coustom"},
        {"spring_box_visit.txt", "Coustom", 4, 1, {"Boxing_View3_SD"}, 0, 1001, "Coustom"},
    };
    // The back key in each scene, opened alone.
    for (const char* scene : kScenes) all.push_back({"clockwork_back.txt", scene, 0, 1, {scene}, 0, 0, "LevelScreen"});
    return all;
}

class ClockworkScripts : public ClockworkScriptRun, public ::testing::WithParamInterface<HostScript> {};

TEST_P(ClockworkScripts, PlayToTheirEndWithTheGlobalsTheyHandOver) {
    const HostScript& s = GetParam();
    host::Driver& d = play(s.file, s.scene, s.visit, s.seed);
    std::vector<std::string> pushed;
    for (const host::Json& e : d.events("scene"))
        if (e["op"] == "push" && e["stage"] == "shown") pushed.push_back(e["scene"]);
    EXPECT_EQ(pushed, s.pushed);
    EXPECT_EQ(writes("BACK_CUT", 100), s.backCuts);
    for (int flag : {100, 1001}) EXPECT_EQ(writes("COUSTOM_FLAG", flag), flag == s.flag ? 1 : 0) << flag;
    EXPECT_EQ(d.runningSceneName(), s.endsIn);
    if (std::string(s.endsIn) == "LevelScreen") {
        EXPECT_EQ(Director::instance().stackSize(), 1u) << "scenes left beneath the chooser";
        size_t stops = 0;
        for (const host::Json& e : d.events("sound")) stops += e["op"] == "stopAll";
        EXPECT_EQ(stops, 1u) << "the effects stopped once";
    }
}

// The first lines of each script say the command that plays it, with these options.
TEST_P(ClockworkScripts, TheirFirstLinesSayTheCommandThatPlaysThem) {
    const HostScript& s = GetParam();
    std::vector<std::string> want{"--scene " + std::string(s.scene), "--script host/repairs/" + std::string(s.file)};
    if (s.visit) want.push_back("--visit " + std::to_string(s.visit));
    if (s.seed != 1) want.push_back("--seed " + std::to_string(s.seed));
    bool said = false;
    for (const std::string& line : scriptLines(s.file)) {
        if (line.empty() || line[0] != '#') break;
        if (line.find("build/release/host/toyshop") == std::string::npos) continue;
        bool all = true;
        for (const std::string& w : want) all = all && (line + " ").find(w + " ") != std::string::npos;
        said = said || all;
    }
    EXPECT_TRUE(said) << s.file << " does not say its command with " << ::testing::PrintToString(want);
}

INSTANTIATE_TEST_SUITE_P(Host, ClockworkScripts, ::testing::ValuesIn(hostScripts()),
                         [](const ::testing::TestParamInfo<HostScript>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             if (name == "clockwork_back") name += std::string("_") + info.param.scene;
                             else if (name == "boy_ear_visit" || name == "boy_leg_visit")
                                 name += "_seed" + std::to_string(info.param.seed);
                             return name;
                         });

// Every script of these toys is played above.
TEST(ClockworkScriptList, EveryScriptOfTheClockworkToysIsPlayed) {
    std::vector<std::string> played;
    for (const HostScript& s : hostScripts()) played.push_back(s.file);
    for (const auto& entry : std::filesystem::directory_iterator(repoPath("host/repairs"))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        bool ours = false;
        for (const char* prefix : {"boy_", "ship_", "spring_box", "glue_", "clockwork_"}) ours = ours || name.rfind(prefix, 0) == 0;
        if (ours) {
            EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name << " is never played";
        }
    }
}

// ---------------------------------------------------------------- what the counter shows

// The sprites under the first node of a class in a dumped tree, in drawing order.
struct Shown {
    std::string picture;
    float x, y;
    bool visible;
};
const host::Json& childrenOf(const host::Json& node) {
    static const host::Json none = host::Json::array();
    return node.contains("children") ? node["children"] : none;
}
void collect(const host::Json& node, std::vector<Shown>& out) {
    for (const host::Json& c : childrenOf(node)) {
        if (c.contains("picture") && !c["picture"].get<std::string>().empty())
            out.push_back({c["picture"], c["x"].get<float>(), c["y"].get<float>(), c["visible"].get<bool>()});
        collect(c, out);
    }
}
const host::Json* findClass(const host::Json& node, const std::string& cls) {
    if (node.value("class", "") == cls) return &node;
    for (const host::Json& c : childrenOf(node))
        if (const host::Json* f = findClass(c, cls)) return f;
    return nullptr;
}
std::vector<Shown> spritesOf(const host::Json& tree, const std::string& cls, bool* visible = nullptr) {
    std::vector<Shown> out;
    if (const host::Json* f = findClass(tree["root"], cls)) {
        collect(*f, out);
        if (visible) *visible = (*f)["visible"].get<bool>();
    }
    return out;
}

struct CounterLook {
    const char* file;
    int visit;
    uint64_t seed;
    int fault;
};

void PrintTo(const CounterLook& c, std::ostream* os) { *os << c.file << " fault " << c.fault; }

class CounterLooks : public ClockworkScriptRun, public ::testing::WithParamInterface<CounterLook> {};

// At the first dump the broken toy stands on the counter in the look of its fault; at the second,
// after the repair, the repaired toy stands there, its key shown after the key fault only.
TEST_P(CounterLooks, TheBrokenToyShowsItsFaultAndTheRepairedOneItsKeyOnlyAfterTheKeyFault) {
    const CounterLook& c = GetParam();
    host::Driver& d = play(c.file, "Coustom", c.visit, c.seed);
    const std::vector<host::Json> dumps = d.events("tree");
    ASSERT_GE(dumps.size(), 2u);
    const bool boy = c.visit == 2;
    // The broken toy, built in the look of its fault, at its design points in its parts layer.
    std::vector<std::pair<std::string, Point>> want;
    if (boy) {
        const char* missing[] = {"Vr_Boy_Right_Ear.png", "Vr_Boy_Right_Ear.png", "Vr_Boy_Right_Eye.png", "Vr_Boy_Right_Leg.png",
                                 nullptr,                "Vr_Boy_Right_Hand.png", "Vr_Boy_Right_Leg.png"};
        for (int i = 0; i < 13; ++i)
            if (!missing[c.fault - 1] || std::string(kBoyPictures[i]) != missing[c.fault - 1])
                want.push_back({kBoyPictures[i], kBoyAt[i]});
        if (c.fault == 3) want.push_back({"Vr_Eye_Cross.png", {422, 605}});
    } else {
        for (const ShipLook& look : shipLooks())
            if (look.fault == c.fault) want = look.rows;
        // The dump lists them as they are drawn: the cut, at z 11, over every other part.
        std::stable_partition(want.begin(), want.end(), [](const auto& row) { return row.first != "Vr_Specship_Cut.png"; });
    }
    bool shown = false;
    const std::vector<Shown> broken = spritesOf(dumps[0], boy ? "Key_Character" : "Spaceship_Character", &shown);
    EXPECT_TRUE(shown) << "the broken toy is not on the counter";
    ASSERT_EQ(broken.size(), want.size()) << "the broken toy's parts";
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(broken[i].picture, want[i].first) << "part " << i + 1;
        EXPECT_TRUE(std::fabs(broken[i].x - want[i].second.x) < 0.01f && std::fabs(broken[i].y - want[i].second.y) < 0.01f)
            << broken[i].picture << " at (" << broken[i].x << ", " << broken[i].y << "), not at (" << want[i].second.x
            << ", " << want[i].second.y << ")";
    }
    // After the repair: the broken toy hidden, the repaired one shown, its key as the fault says.
    bool brokenShown = true, repairedShown = false;
    spritesOf(dumps[1], boy ? "Key_Character" : "Spaceship_Character", &brokenShown);
    const std::vector<Shown> repaired = spritesOf(dumps[1], boy ? "key_Layer" : "Spaceship_Layer", &repairedShown);
    EXPECT_FALSE(brokenShown) << "the broken toy still shows after the repair";
    EXPECT_TRUE(repairedShown) << "the repaired toy does not show after the repair";
    const bool keyFault = boy ? c.fault == 5 : c.fault == 3;
    int keys = 0;
    for (const Shown& s : repaired)
        if (s.picture == "Vr_Boy_Key.png") {
            ++keys;
            EXPECT_EQ(s.visible, keyFault) << "the repaired toy's winding key after fault " << c.fault;
        }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(repaired.size(), boy ? 14u : 12u) << "the repaired toy's parts";
}

INSTANTIATE_TEST_SUITE_P(Host, CounterLooks,
                         ::testing::Values(CounterLook{"boy_ear_visit.txt", 2, 2, 1}, CounterLook{"boy_ear_visit.txt", 2, 7, 2},
                                           CounterLook{"boy_eye_visit.txt", 2, 5, 3}, CounterLook{"boy_leg_visit.txt", 2, 3, 4},
                                           CounterLook{"boy_key_visit.txt", 2, 11, 5},
                                           CounterLook{"boy_hand_visit.txt", 2, 19, 6},
                                           CounterLook{"boy_leg_visit.txt", 2, 1, 7},
                                           CounterLook{"ship_pane_visit.txt", 3, 6, 1},
                                           CounterLook{"ship_dent_visit.txt", 3, 4, 2},
                                           CounterLook{"ship_key_visit.txt", 3, 2, 3},
                                           CounterLook{"ship_lamp_visit.txt", 3, 1, 4}),
                         [](const ::testing::TestParamInfo<CounterLook>& info) {
                             return std::string(info.param.visit == 2 ? "boy" : "ship") + "_fault" +
                                    std::to_string(info.param.fault);
                         });

// The glue close-up's frames: the glue shows where the stroke crossed the joint, nowhere else.
TEST_F(ClockworkScriptRun, TheGlueCloseUpsShotsShowTheGlueOnlyWhereTheStrokeCrossedTheJoint) {
    host::Driver& d = play("glue_shot.txt", "Zoom_Ear", 0, 1);
    engine::Image before, after;
    ASSERT_TRUE(engine::Image::loadPng(d.writablePath() + "/before.png", before));
    ASSERT_TRUE(engine::Image::loadPng(d.writablePath() + "/after.png", after));
    auto differs = [&](int x, int y) {
        const engine::Color4B p = before.pixel(x, 1023 - y), q = after.pixel(x, 1023 - y);
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    };
    EXPECT_TRUE(differs(425, 550));   // on the joint, below and right of the finger's path
    EXPECT_FALSE(differs(275, 750));  // on the stroke, off the joint
    EXPECT_FALSE(differs(600, 300));  // off the stroke
}

}  // namespace

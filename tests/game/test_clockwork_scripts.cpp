// The clockwork toys' and the spring box's host scripts of host/repairs/, played line by line as
// `toyshop --scene NAME [--visit N] [--seed N] --script FILE` plays them: each scene to its end
// with the globals it hands over, and the visits from the counter to the customer leaving.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Coustom.h"
#include "QIRImage.h"
#include "Spaceship_Layer.h"
#include "engine/image.h"
#include "game_fixture.h"
#include "key_Layer.h"
#include "script.h"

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

void PrintTo(const HostScript& s, std::ostream* os) { *os << s.file; }

// A script of host/repairs/ played from the scene it opens, up to the line before `stopAt` when
// one is named.
class ClockworkScriptRun : public GameTest {
protected:
    void TearDown() override {
        Coustom::setFirstVisit(1);
        GameTest::TearDown();
    }

    host::Driver& play(const std::string& file, const std::string& scene, int visit, uint64_t seed,
                       const std::string& stopAt = "") {
        std::ifstream in(repoPath("host/repairs/" + file));
        EXPECT_TRUE(in) << file;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (!stopAt.empty())
            while (!lines.empty() && lines.back() != stopAt) lines.pop_back();
        host::Driver& d = openScene(scene, gameOptions(seed), [visit] {
            if (visit) Coustom::setFirstVisit(visit);
        });
        host::ScriptRunner runner(d);
        runner.setShotDir(d.writablePath());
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
}

INSTANTIATE_TEST_SUITE_P(
    Host, ClockworkScripts,
    ::testing::Values(
        HostScript{"boy_ear.txt", "Key_Boy_Ear", 0, 1, {"Key_Boy_Ear", "Zoom_Ear"}},
        HostScript{"boy_hand.txt", "Key_Boy_Hand", 0, 1, {"Key_Boy_Hand", "Zoom_Hand"}},
        HostScript{"boy_leg.txt", "Key_Boy_Leg", 0, 1, {"Key_Boy_Leg", "Zoom_Leg"}},
        HostScript{"boy_eye.txt", "Key_Boy_Eye", 0, 1, {"Key_Boy_Eye"}},
        HostScript{"boy_key.txt", "Key_Boy_Key", 0, 1, {"Key_Boy_Key"}},
        HostScript{"ship_pane.txt", "Key_Specship_BrokenGlass", 0, 1, {"Key_Specship_BrokenGlass"}},
        HostScript{"ship_dent.txt", "Key_Specship_Hammer", 0, 1, {"Key_Specship_Hammer"}},
        HostScript{"ship_key.txt", "Key_Specship_Key", 0, 1, {"Key_Specship_Key"}},
        HostScript{"ship_lamp.txt", "Key_Specship_Light", 0, 1, {"Key_Specship_Light"}},
        HostScript{"spring_box.txt", "Boxing_View3_SD", 0, 1, {"Boxing_View3_SD"}, 0, 1001},
        HostScript{"glue_partial.txt", "Zoom_Hand", 0, 1, {"Zoom_Hand"}, 0, 0, "Zoom_Hand"},
        HostScript{"glue_shot.txt", "Zoom_Ear", 0, 1, {"Zoom_Ear"}, 0, 0, "Zoom_Ear"},
        // From the counter: the repair the tap opens (and its close-up), back to the counter.
        HostScript{"boy_key_visit.txt", "Coustom", 2, 11, {"Key_Boy_Key"}, 1, 100, "Coustom"},
        HostScript{"boy_hand_visit.txt", "Coustom", 2, 19, {"Key_Boy_Hand", "Zoom_Hand"}, 1, 100, "Coustom"},
        HostScript{"ship_key_visit.txt", "Coustom", 3, 2, {"Key_Specship_Key"}, 1, 100, "Coustom"},
        HostScript{"spring_box_visit.txt", "Coustom", 4, 1, {"Boxing_View3_SD"}, 0, 1001, "Coustom"}),
    [](const ::testing::TestParamInfo<HostScript>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// After a key repair the repaired boy and the repaired spaceship show their key; after another
// repair the boy does not. Seen once the repair has popped, before the customer takes the toy.
TEST_F(ClockworkScriptRun, TheRepairedWindingToysShowTheirKeyAfterTheKeyRepairOnly) {
    struct Case {
        const char* file;
        int visit;
        uint64_t seed;
        bool boy;
        bool key;
    };
    for (const Case& c : {Case{"boy_key_visit.txt", 2, 11, true, true}, Case{"ship_key_visit.txt", 3, 2, false, true},
                          Case{"boy_hand_visit.txt", 2, 19, true, false}}) {
        SCOPED_TRACE(c.file);
        play(c.file, "Coustom", c.visit, c.seed, "dump");
        ASSERT_NE(c.boy ? static_cast<void*>(keylayer) : static_cast<void*>(spaceshiplayer), nullptr);
        QIRImage* key = c.boy ? keylayer->key() : spaceshiplayer->key();
        EXPECT_TRUE(key->getParent()->getParent()->isVisible());
        EXPECT_EQ(key->isVisible(), c.key);
        Coustom::setFirstVisit(1);
    }
}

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

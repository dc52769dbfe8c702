// The host scripts of host/repairs/, played line by line as `toyshop --seed N --script FILE` plays
// them: each brings its teddy with its fault on the first visit, repairs it to its end and leaves
// the repaired teddy (with the chosen stickers after a sticker repair) with the customer.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "QIRImage.h"
#include "Taddy_Layer.h"
#include "game_fixture.h"
#include "script.h"

namespace {

// One row per script: the file to play and what the driver must show after its last line. A row
// with closeUps 2 expects three pushes and three pops, the repair scene itself being the first.
struct RepairScript {
    // Also names the test, so no two rows may share it.
    const char* file;
    const char* scene;      // the repair the tap opens
    size_t closeUps;        // seam or sticker close-ups it pushes
    const char* repaired;   // the repaired figure's class
    // Checked both ways: true wants both stickers showing, false wants both hidden.
    bool stickers;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RepairScript; without it a failure would print the struct as raw bytes.
void PrintTo(const RepairScript& s, std::ostream* os) { *os << s.file; }

// GameTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class RepairScripts : public GameTest, public ::testing::WithParamInterface<RepairScript> {};

TEST_P(RepairScripts, PlayFromTheCounterToTheCustomerLeaving) {
    const RepairScript& s = GetParam();
    const std::vector<std::string> lines = repairScriptLines(s.file);
    std::smatch seed;
    // The seed is read from the script's second line, so a shorter script must stop here, before
    // lines[1] is touched.
    ASSERT_GE(lines.size(), 2u);
    ASSERT_TRUE(std::regex_search(lines[1], seed, std::regex("--seed ([0-9]+)")));

    // The game starts with the script's own seed, as its taps fit only the toy and fault which
    // that seed draws.
    host::Driver& d = startGame(gameOptions(std::stoull(seed[1])));
    host::ScriptRunner runner(d);
    std::string error;
    // The line with the seed goes through the runner too. The first line refused ends the test, as
    // later ones would act on the wrong state.
    for (const std::string& line : lines) ASSERT_TRUE(runner.run(line, error)) << line << ": " << error;

    const auto [pushed, pops] = pushesAndPops(d);
    // front() needs at least one push.
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.front(), s.scene);
    EXPECT_EQ(pushed.size(), 1 + s.closeUps);
    // As many pops as pushes: each scene opened over the counter has been left again, which brings
    // the counter back on top.
    EXPECT_EQ(pops, 1 + s.closeUps);
    EXPECT_EQ(d.runningSceneName(), "Coustom");
    auto figures = d.find(s.repaired);
    ASSERT_EQ(figures.size(), 1u);
    // The cast is unchecked, so every class named in the rows' repaired column has to derive from
    // Taddy_Layer.
    auto* teddy = static_cast<Taddy_Layer*>(figures.front());
    EXPECT_TRUE(teddy->isVisible());
    EXPECT_NEAR(teddy->getPositionX(), -600.0f, 0.01f);  // gone with the customer
    EXPECT_EQ(teddy->firstSticker()->isVisible(), s.stickers);
    EXPECT_EQ(teddy->secondSticker()->isVisible(), s.stickers);
    if (s.stickers) {
        // The same two pictures hold for every sticker row, so each sticker script has to choose
        // these two, in this order.
        EXPECT_EQ(teddy->firstSticker()->pictureName(), "Sticker_5.png");
        EXPECT_EQ(teddy->secondSticker()->pictureName(), "Sticker_12.png");
    }
}

// Scripts are not searched for: a new one is played only once it has a row here. Scene names are
// compared exactly, so their uneven spelling matters.
INSTANTIATE_TEST_SUITE_P(
    Host, RepairScripts,
    ::testing::Values(RepairScript{"bear_cut.txt", "Taddy_Cut", 1, "Taddy_Layer", false},
                      RepairScript{"bear_ear.txt", "Taddy_Ear", 1, "Taddy_Layer", false},
                      RepairScript{"bear_eye.txt", "Taddy_Eye", 0, "Taddy_Layer", false},
                      RepairScript{"bear_faceout.txt", "Taddy_Faceout", 1, "Taddy_Layer", false},
                      RepairScript{"bear_hand.txt", "Taddy_hand", 1, "Taddy_Layer", false},
                      RepairScript{"bear_leg.txt", "Taddy_Leg", 1, "Taddy_Layer", false},
                      RepairScript{"bear_sticker.txt", "Taddy_Stiker", 2, "Taddy_Layer", true},
                      RepairScript{"fox_cut.txt", "TaddyFox_Cut", 1, "TaddyFox_Layer", false},
                      RepairScript{"fox_ear.txt", "TaddyFox_Ear", 1, "TaddyFox_Layer", false},
                      RepairScript{"fox_eye.txt", "TaddyFox_Eye", 0, "TaddyFox_Layer", false},
                      RepairScript{"fox_faceout.txt", "TaddyFox_Faceout", 1, "TaddyFox_Layer", false},
                      RepairScript{"fox_hand.txt", "TaddyFox_hand", 1, "TaddyFox_Layer", false},
                      RepairScript{"fox_leg.txt", "TaddyFox_Leg", 1, "TaddyFox_Layer", false},
                      RepairScript{"fox_sticker.txt", "TaddyFox_Stiker", 2, "TaddyFox_Layer", true},
                      RepairScript{"giraffe_cut.txt", "TaddyGiraffe_Cut", 1, "TaddyGiraffe_Layer", false},
                      RepairScript{"giraffe_ear.txt", "TaddyGiraffe_Ear", 1, "TaddyGiraffe_Layer", false},
                      RepairScript{"giraffe_eye.txt", "TaddyGiraffe_Eye", 0, "TaddyGiraffe_Layer", false},
                      RepairScript{"giraffe_sticker.txt", "TaddyGiraffe_Sticker", 2, "TaddyGiraffe_Layer", true},
                      RepairScript{"panda_cut.txt", "TaddyPanda_Cut", 1, "TaddyPanda_Layer", false},
                      RepairScript{"panda_ear.txt", "TaddyPanda_Ear", 1, "TaddyPanda_Layer", false},
                      RepairScript{"panda_eye.txt", "TaddyPanda_Eye", 0, "TaddyPanda_Layer", false},
                      RepairScript{"panda_sticker.txt", "TaddyPanda_Sticker", 2, "TaddyPanda_Layer", true},
                      RepairScript{"panda_facecut.txt", "TaddyPanda_Facecut", 1, "TaddyPanda_Layer", false},
                      RepairScript{"panda_hand.txt", "TaddyPanda_hand", 1, "TaddyPanda_Layer", false},
                      RepairScript{"panda_leg.txt", "TaddyPanda_Leg", 1, "TaddyPanda_Layer", false}),
    [](const ::testing::TestParamInfo<RepairScript>& info) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
        // "bear_cut.txt" gives "bear_cut".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace

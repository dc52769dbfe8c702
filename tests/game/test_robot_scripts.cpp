// The robot's host scripts of host/repairs/, played line by line as `toyshop --visit 5 --seed N
// --script FILE` plays them with each seed their first lines name: each brings the robot of every
// model with the script's fault, repairs it to its end and leaves the repaired robot with the
// customer.
#include <fstream>
#include <regex>

#include "Coustom.h"
#include "Robot_Battery_View_Character.h"
#include "Robot_Battery_View_Layer.h"
#include "robot_fixture.h"
#include "script.h"

using namespace robot_test;

namespace {

struct RobotScript {
    const char* file;
    int fault;
    const char* scene;
};

void PrintTo(const RobotScript& s, std::ostream* os) { *os << s.file; }

class RobotScripts : public RobotTest, public ::testing::WithParamInterface<RobotScript> {};

TEST_P(RobotScripts, PlayEveryModelFromTheCounterToTheCustomerLeaving) {
    const RobotScript& s = GetParam();
    const std::vector<std::string> lines = repairScriptLines(s.file);
    // The seeds for models 1 to 5, as the first lines name them.
    std::smatch named;
    ASSERT_GE(lines.size(), 3u);
    ASSERT_TRUE(std::regex_search(lines[2], named, std::regex("seeds ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+) and ([0-9]+)")));
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        backCutSeen_.clear();
        // As `toyshop --visit 5 --seed N` runs it: the counter's first toy is the robot.
        host::Driver& d = startGame(gameOptions(std::stoull(named[static_cast<size_t>(model)])));
        Coustom::setFirstVisit(5);
        d.setAfterTick([this] {
            if (BACK_CUT == 100) backCutSeen_.push_back(driver_->time());
        });
        host::ScriptRunner runner(d);
        std::string error;
        Robot_Battery_View_Layer* repaired = nullptr;
        // The dents script goes on over every model's dent places after this model's are gone; the
        // visit is over once the customer has left with the robot.
        for (const std::string& line : lines) {
            ASSERT_TRUE(runner.run(line, error)) << line << ": " << error;
            if (!repaired && robotlayer) {
                ASSERT_EQ(Car_Selection, model);
                ASSERT_EQ(TOY_RANDOM_DIGIT, s.fault);
                repaired = robotlayer;
            }
            if (repaired && near(repaired->getPosition(), -600, -220)) break;
        }
        const auto [pushed, pops] = pushesAndPops(d);
        // The trace's hand-over: the finished repair, then the counter told once.
        std::vector<std::string> handOver;
        for (const host::Json& e : d.events("global"))
            if ((e["name"] == "BACK_CUT" || e["name"] == "COUSTOM_FLAG") && e["value"] == 100)
                handOver.push_back(e["name"].get<std::string>());
        EXPECT_EQ(handOver, (std::vector<std::string>{"BACK_CUT", "COUSTOM_FLAG"}));
        // One confetti sound where no put-back of a hammer plays it as well.
        if (s.fault != 4) {
            EXPECT_EQ(countOf(d.soundsPlayed(), "Partical_3.m4a"), 1u);
        }
        EXPECT_EQ(pushed, std::vector<std::string>{s.scene});
        EXPECT_EQ(pops, 1u);
        EXPECT_EQ(backCutSeen_.size(), 1u);
        EXPECT_EQ(d.runningSceneName(), "Coustom");
        EXPECT_EQ(COUSTOM_FLAG, 0);
        ASSERT_NE(repaired, nullptr);
        EXPECT_EQ(robotlayer, repaired);
        EXPECT_TRUE(repaired->isVisible());
        EXPECT_TRUE(near(repaired->getPosition(), -600, -220));  // gone with the customer
        EXPECT_FALSE(robotcharacter->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Host, RobotScripts,
                         ::testing::Values(RobotScript{"robot_battery.txt", 1, "Robot_Battery_View_H"},
                                           RobotScript{"robot_leg.txt", 2, "Robot_Leg_View_H"},
                                           RobotScript{"robot_ear.txt", 3, "Robot_Ear_View_H"},
                                           RobotScript{"robot_dents.txt", 4, "Robot_DentView_H"}),
                         [](const ::testing::TestParamInfo<RobotScript>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

// Scenes opened by their class name after start-up, as `toyshop --scene NAME` opens them, and a
// counter that starts its rotation at a chosen visit (`--visit N`).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "engine/director.h"
#include "game_fixture.h"

namespace {

using Write = std::pair<std::string, int>;

// Reads the recorded trace back as plain values for the tests. Each helper takes a trace mark and
// looks only at what was recorded after it; the default 0 takes the trace from its start.
class SceneByName : public GameTest {
protected:
    std::vector<Write> globals(size_t mark = 0) const {
        std::vector<Write> out;
        for (const host::Json& e : driver_->eventsSince(mark, "global"))
            out.emplace_back(e["name"].get<std::string>(), e["value"].get<int>());
        return out;
    }
    std::vector<std::string> shown(size_t mark = 0) const {
        std::vector<std::string> out;
        // Only the "shown" stage counts, so a scene that lies on the stack without ever coming on
        // screen is left out.
        for (const host::Json& e : driver_->eventsSince(mark, "scene"))
            if (e["stage"] == "shown") out.push_back(e["scene"].get<std::string>());
        return out;
    }
    // Needs the name and the value in the same write, at any place after the mark. It tells
    // nothing about the order of writes or how often one was made.
    bool wrote(const Write& w, size_t mark = 0) const {
        auto all = globals(mark);
        return std::find(all.begin(), all.end(), w) != all.end();
    }
};

TEST_F(SceneByName, TheEyeRepairOpenedAlonePlaysToItsEnd) {
    host::Driver& d = openScene("Taddy_Eye", [] { RANDOM_TADDY = 3; });
    EXPECT_EQ(d.runningSceneName(), "Taddy_Eye");
    EXPECT_EQ(shown(), std::vector<std::string>{"Taddy_Eye"});  // the title beneath never showed
    EXPECT_EQ(RANDOM_TADDY, 3);
    d.wait(1);
    // Taken after the opening has settled, so the checks below see only what the drag and the taps
    // bring about.
    const size_t mark = d.traceMark();
    d.drag(382, 73, 502, 621, 0.5);
    d.wait(0.2);
    d.tap(100, 900);
    d.tap(700, 300);
    d.wait(4);
    // The repair completes (its flag set and cleared in one tick), pops back and reports it.
    EXPECT_TRUE(wrote({"BACK_CUT", 100}, mark));
    EXPECT_TRUE(wrote({"COUSTOM_FLAG", 100}, mark));
    // The title lies beneath a repair opened alone, so the pop shows it and nothing else.
    EXPECT_EQ(shown(mark), std::vector<std::string>{"HomeScreen"});
}

TEST_F(SceneByName, RepairScenesAndCloseUpsArePushedTheOthersReplace) {
    for (const SceneRegistry::Entry& e : SceneRegistry::entries()) {
        // These two roles are pushed over the title, which gives a stack of 2; every other role
        // replaces it and leaves 1.
        const bool pushed = e.role == SceneRegistry::Role::Repair || e.role == SceneRegistry::Role::CloseUp;
        host::Driver& d = openScene(e.name);
        EXPECT_EQ(d.runningSceneName(), e.name);
        EXPECT_EQ(engine::Director::instance().stackSize(), pushed ? 2u : 1u) << e.name;
    }
}

TEST_F(SceneByName, AnUnknownNameOpensNothing) {
    host::Driver& d = startGame();
    EXPECT_FALSE(SceneRegistry::open("Taddy_Nose"));
    EXPECT_EQ(SceneRegistry::find("Taddy_Nose"), nullptr);
    // A step lets a pending scene switch take effect, so an open that had wrongly queued one would
    // show here.
    d.step(1);
    EXPECT_EQ(d.runningSceneName(), "HomeScreen");
    EXPECT_NE(SceneRegistry::names().find("Taddy_Eye"), std::string::npos);
}

class FirstVisit : public GameTest {
protected:
    // The counter's log lines about its visits until its first toy comes.
    std::vector<std::string> visitLines(int firstVisit) {
        host::Driver& d = openScene("Coustom", [firstVisit] {
            // A firstVisit of 0 means that no visit is chosen, so the counter starts at its
            // default.
            if (firstVisit) {
                EXPECT_TRUE(Coustom::setFirstVisit(firstVisit));
            }
        });
        d.wait(5.1);
        std::vector<std::string> out;
        // rfind with position 0 can only match at the start of the line, which makes it a prefix
        // test.
        for (const std::string& line : logsSince(0))
            if (line.find("visit") != std::string::npos || line.rfind("RAND_TOY=", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(FirstVisit, VisitSixBringsTheCar) {
    std::vector<std::string> lines = visitLines(6);
    for (const std::string& line : lines) EXPECT_EQ(line.find("brings no toy"), std::string::npos) << line;
    // The counter is the first child of its scene. The cast gives null for another type, and the
    // assertion below then ends the test before the pointer is used.
    auto* counter = dynamic_cast<Coustom*>(runningScene()->getChildren().front());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->visitCount(), 6);
    EXPECT_EQ(counter->toyKind(), Coustom::kCar);
    EXPECT_NE(counter->brokenFigure(), nullptr);
}

TEST_F(FirstVisit, WithoutOneTheRotationStartsAtItsFirstVisit) {
    Coustom::setFirstVisit(6);
    std::vector<std::string> lines = visitLines(0);  // a fresh start forgets the earlier choice
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().find("visit 6"), std::string::npos) << lines.front();
    EXPECT_EQ(Coustom::firstVisit(), 1);
}

// 0 and 10 are both refused with false, and the first visit stays at 1.
TEST_F(FirstVisit, ANumberOutsideTheRotationChangesNothing) {
    EXPECT_FALSE(Coustom::setFirstVisit(0));
    EXPECT_FALSE(Coustom::setFirstVisit(10));
    EXPECT_EQ(Coustom::firstVisit(), 1);
}

}  // namespace

// The robot's dent hammering played through the driver: the twenty dent patterns and their
// pointing hands, the hammer's pick-up, strike, swing and way home, the pop of every dent, the
// finish that comes once the last dent is gone, and the misses.
#include <map>
#include <set>

#include "Robot_DentView_H.h"
#include "engine/director.h"
#include "engine/particle.h"
#include "robot_fixture.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using namespace robot_test;

namespace {

// Dent points of model 2, and where each dent's hand starts and bobs to, from its dent.
const std::map<int, Vec2> kModel2Points{{1, {319, 203}}, {3, {674, 327}}, {4, {107, 344}}, {5, {537, 374}},
                                        {6, {260, 781}}, {7, {219, 539}}, {8, {553, 705}}};
struct HandRow {
    bool mirrored;
    float rotation;
    Vec2 start, first, second;
};
const std::map<int, HandRow> kModel2Hands{
    {1, {true, 0, {-87, -5}, {-77, -5}, {-87, -5}}},   {3, {true, -90, {0, -100}, {0, -100}, {0, -110}}},
    {4, {false, 0, {100, 0}, {100, 0}, {110, 0}}},     {5, {true, -90, {0, -100}, {0, -100}, {0, -110}}},
    {6, {false, 0, {100, 0}, {90, 0}, {100, 0}}},      {7, {true, -90, {0, -100}, {0, -100}, {0, -90}}},
    {8, {true, 0, {-100, 0}, {-100, 0}, {-110, 0}}},
};

class RobotDentTest : public RobotTest {
protected:
    Robot_DentView_H* openDents(int model, uint64_t seed = 1) {
        open(&Robot_DentView_H::scene, model, seed);
        Robot_DentView_H* scene = top<Robot_DentView_H>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
};

// ---------------------------------------------------------------- the patterns

TEST_F(RobotDentTest, EveryPickShowsTheDentsOfItsPatternAndLogsItsLine) {
    startGame();
    Car_Selection = 3;
    std::set<int> seen;
    for (int i = 0; i < 400 && seen.size() < 20; ++i) {
        const size_t mark = game().traceMark();
        Robot_DentView_H* scene = Robot_DentView_H::create();
        ASSERT_NE(scene, nullptr);
        const int r = scene->pattern();
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 20);
        SCOPED_TRACE("pick " + std::to_string(r));
        seen.insert(r);
        const std::vector<int>& dents = Robot_DentView_H::patternDents(r);
        EXPECT_EQ(gameLogs(mark), (std::vector<std::string>{"Car_Selection=3", Robot_DentView_H::patternLog(r)}));
        // Three dents or four, never dent 2.
        EXPECT_EQ(dents.size(), r >= 9 && r <= 17 ? 4u : 3u);
        for (int n = 1; n <= 8; ++n) {
            const bool shown = std::count(dents.begin(), dents.end(), n) > 0;
            EXPECT_EQ(scene->shown(n), shown) << n;
            EXPECT_EQ(scene->state(n), shown ? Robot_DentView_H::kDented : Robot_DentView_H::kSmooth) << n;
            EXPECT_EQ(parked(scene->dent(n)), !shown) << n;
            EXPECT_EQ(parked(scene->dentMarkerOf(n)), !shown) << n;
            EXPECT_EQ(parked(scene->dentHandOf(n)), !shown) << n;
            EXPECT_EQ(scene->dentHandOf(n)->getNumberOfRunningActions(), shown ? 1u : 0u) << n;
            // Dent 2's picture is made for the model though no pattern shows it.
            EXPECT_EQ(scene->dent(n)->pictureName(), "R_3_Dant_" + std::to_string(n) + ".png");
        }
        EXPECT_FALSE(scene->shown(2));
        game().step();
    }
    EXPECT_EQ(seen.size(), 20u);
    // Picks 9 and 16 show the same dents and say so in other words.
    const std::vector<int>& nine = Robot_DentView_H::patternDents(9);
    EXPECT_EQ(std::set<int>(nine.begin(), nine.end()), (std::set<int>{1, 3, 4, 5}));
    const std::vector<int>& sixteen = Robot_DentView_H::patternDents(16);
    EXPECT_EQ(std::set<int>(sixteen.begin(), sixteen.end()), (std::set<int>{1, 3, 4, 5}));
    EXPECT_STREQ(Robot_DentView_H::patternLog(9), "1 3 4 5 dent visible");
    EXPECT_STREQ(Robot_DentView_H::patternLog(16), "3 4 5 1 dent visible");
    EXPECT_STREQ(Robot_DentView_H::patternLog(1), "7 8 5 dent visible");
}

TEST_F(RobotDentTest, EachDentLiesOnItsPointWithItsHandBobbingBesideIt) {
    // Seeds whose pick shows dents 1, 3, 4, 5 (pick 9) and 5, 6, 7, 8 (pick 11) on model 2.
    std::set<int> covered;
    for (uint64_t seed = 1; seed < 200 && covered.size() < 7; ++seed) {
        Robot_DentView_H* scene = openDents(2, seed);
        ASSERT_NE(scene, nullptr);
        for (int n : {1, 3, 4, 5, 6, 7, 8}) {
            if (!scene->shown(n) || covered.count(n)) continue;
            SCOPED_TRACE("dent " + std::to_string(n));
            covered.insert(n);
            const Vec2& p = kModel2Points.at(n);
            const HandRow& h = kModel2Hands.at(n);
            EXPECT_TRUE(near(scene->dent(n)->getPosition(), p.x, p.y));
            EXPECT_TRUE(near(scene->dentMarkerOf(n)->getPosition(), p.x, p.y));
            QIRImage* hand = scene->dentHandOf(n);
            EXPECT_EQ(hand->getParent(), scene);
            EXPECT_EQ(hand->isFlippedX(), h.mirrored);
            EXPECT_FLOAT_EQ(hand->getRotation(), h.rotation);
            // The hand started 1.1 s ago: it went to the first point in 0.5 s, the second in 0.5 s,
            // and is 0.1 s on its way to the first again.
            const Vec2 first = p + h.first, second = p + h.second;
            const Vec2 expected = second + (first - second) * 0.2f;
            EXPECT_TRUE(near(hand->getPosition(), expected.x, expected.y, 2.5f))
                << hand->getPositionX() << "," << hand->getPositionY();
            (void)h.start;
        }
    }
    EXPECT_EQ(covered.size(), 7u);
}

// ---------------------------------------------------------------- the hammering

TEST_F(RobotDentTest, TheDentRepairOfEveryModelKnocksEachDentOutAndEndsOnce) {
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        backCutSeen_.clear();
        Robot_DentView_H* scene = openDents(model, static_cast<uint64_t>(model));
        ASSERT_NE(scene, nullptr);
        size_t mark = 0;  // before the last knock: the put-back that finishes
        std::vector<int> shown;
        for (int n = 1; n <= 8; ++n)
            if (scene->shown(n)) shown.push_back(n);
        ASSERT_GE(shown.size(), 3u);
        for (size_t i = 0; i < shown.size(); ++i) {
            const int k = shown[i];
            const size_t before = game().traceMark();
            mark = before;
            knock(scene, k);
            EXPECT_EQ(scene->state(k), Robot_DentView_H::kStruck);
            EXPECT_TRUE(parked(scene->dentHandOf(k)));
            const std::vector<std::string> logs = gameLogs(before);
            const std::string line = k == 6 ? "Dent noo:-6" : "Dent noo:- " + std::to_string(k);
            EXPECT_EQ(countOf(logs, line), 1u);
            game().wait(1.6);
            EXPECT_EQ(scene->state(k), i + 1 == shown.size() ? (k <= 3 ? Robot_DentView_H::kLatched : Robot_DentView_H::kSmooth)
                                                             : Robot_DentView_H::kSmooth);
            EXPECT_TRUE(parked(scene->dent(k)));
            EXPECT_EQ(countOf(played(before), "Pop up afterevery process.m4a"), 1u);
            EXPECT_EQ(countOf(played(before), "Partical_3.m4a"), 1u);
            EXPECT_EQ(countOf(played(before), "Its like new again.m4a"), i + 1 == shown.size() ? 1u : 0u);
        }
        EXPECT_TRUE(scene->hammer() && near(scene->hammer()->getPosition(), 426, 71));
        EXPECT_FLOAT_EQ(scene->hammer()->getRotation(), -40);
        expectFinish(mark);
        EXPECT_EQ(countOf(played(mark), "Its like new again.m4a"), 1u);
    }
}

TEST_F(RobotDentTest, AStrikeFliesTheHammerBesideTheDentSwingsTwiceAndSendsItHome) {
    Robot_DentView_H* scene = openDents(1, 3);
    ASSERT_NE(scene, nullptr);
    int k = 0;
    for (int n : {3, 5, 7, 8, 1, 4, 6})
        if (scene->shown(n)) {
            k = n;
            break;
        }
    ASSERT_NE(k, 0);
    const bool mirrored = k == 3 || k == 5 || k == 7 || k == 8;
    host::Driver& d = game();
    QIRImage* hammer = scene->hammer();
    const Vec2 dent = scene->dent(k)->getPosition();
    const Vec2 m = onBoard(scene->dentMarkerOf(k));
    const size_t mark = d.traceMark();
    d.down(426, 71);
    d.step();
    EXPECT_TRUE(scene->holdingHammer());
    EXPECT_FLOAT_EQ(hammer->getRotation(), 0);
    EXPECT_EQ(played(mark), (std::vector<std::string>{"Button.m4a", "hammer.m4a"}));
    d.move(m.x, m.y - 70);
    d.step();
    const double struck = d.time();
    EXPECT_FALSE(scene->holdingHammer());
    EXPECT_EQ(hammer->isFlippedX(), mirrored);
    EXPECT_FLOAT_EQ(hammer->getAnchorPoint().y, 0.05f);
    d.up(m.x, m.y - 70);
    // At 0.5 s the hammer is beside the dent and the hammering loops.
    ASSERT_TRUE(runUntil([&] { return playedAt("hammer_sfx.m4a", mark) > 0; }, 0.6));
    EXPECT_NEAR(d.time() - struck, 0.5, 2 * kTick);
    EXPECT_TRUE(loops("hammer_sfx.m4a", mark));
    const Vec2 target = k == 1 ? Vec2(114, 21) : k == 3 ? Vec2(-130, 20) : k == 4 ? Vec2(120, 18)
                      : k == 6 ? Vec2(140, 18) : Vec2(-140, 18);
    EXPECT_TRUE(near(hammer->getPosition(), dent.x + target.x, dent.y + target.y, 0.5f));
    // Two swings, each ending where it began.
    d.wait(0.45);
    EXPECT_NEAR(hammer->getRotation(), 0, 0.01f);
    EXPECT_LT(scene->dent(k)->getOpacity(), 255);
    // At 1.0 s the faded dent goes, every sound stops and the hammer heads home.
    ASSERT_TRUE(runUntil([&] { return stopAlls(mark) > 0; }, 0.2));
    EXPECT_NEAR(d.time() - struck, 1.0, 2 * kTick);
    EXPECT_EQ(scene->state(k), Robot_DentView_H::kSmooth);
    EXPECT_FLOAT_EQ(hammer->getRotation(), -40);
    EXPECT_FALSE(hammer->isFlippedX());
    EXPECT_TRUE(scene->stepBurst()->isActive());
    EXPECT_TRUE(near(scene->stepBurst()->getPosition(), dent.x, dent.y));
    d.wait(0.52);
    EXPECT_TRUE(near(hammer->getPosition(), 426, 71));
    EXPECT_EQ(countOf(played(mark), "Partical_3.m4a"), 1u);
    EXPECT_NEAR(playedAt("Partical_3.m4a", mark) - struck, 1.5, 2 * kTick + kTraceRounding);
}

TEST_F(RobotDentTest, APulseInHandEndsWithTheFirstMoveAndTheScaleStaysWhereItGot) {
    Robot_DentView_H* scene = openDents(5);
    ASSERT_NE(scene, nullptr);
    QIRImage* hammer = scene->hammer();
    host::Driver& d = game();
    d.down(426, 71);
    d.step();
    d.wait(0.25);
    const float grown = hammer->getScaleX();
    EXPECT_GT(grown, 1.05f);
    EXPECT_LT(grown, 1.2f);
    d.move(700, 900);  // over no dent
    d.step();
    d.wait(0.3);
    EXPECT_NEAR(hammer->getScaleX(), grown, 0.01f);
    EXPECT_TRUE(near(hammer->getPosition(), 700, 900));
    d.up(700, 900);
    d.wait(0.6);
    EXPECT_TRUE(near(hammer->getPosition(), 426, 71));
    EXPECT_NEAR(hammer->getScaleX(), grown, 0.01f);
}

TEST_F(RobotDentTest, AHammerTappedAndLetGoGoesHomeAndOnlyPlaysTheFinishSound) {
    Robot_DentView_H* scene = openDents(4);
    ASSERT_NE(scene, nullptr);
    const size_t mark = game().traceMark();
    tapAt({426, 71});
    EXPECT_FALSE(scene->holdingHammer());
    EXPECT_EQ(stopAlls(mark), 1u);  // the pick-up sounds are cut short
    EXPECT_FLOAT_EQ(scene->hammer()->getRotation(), -40);
    game().wait(0.6);
    EXPECT_EQ(countOf(played(mark), "Partical_3.m4a"), 1u);
    EXPECT_EQ(countOf(played(mark), "Its like new again.m4a"), 0u);
    EXPECT_TRUE(backCutSeen_.empty());
    // Moves without the hammer do nothing.
    stroke({{700, 900}, {300, 300}});
    EXPECT_TRUE(near(scene->hammer()->getPosition(), 426, 71));
}

TEST_F(RobotDentTest, AHammerTakenAgainDuringAStrikeIsSentHomeWhenTheDentIsGone) {
    Robot_DentView_H* scene = openDents(1, 5);
    ASSERT_NE(scene, nullptr);
    int k = 0;
    for (int n = 1; n <= 8 && !k; ++n)
        if (scene->shown(n)) k = n;
    host::Driver& d = game();
    const Vec2 m = onBoard(scene->dentMarkerOf(k));
    d.down(426, 71);
    d.step();
    d.move(m.x, m.y - 70);
    d.step();
    d.up(m.x, m.y - 70);
    d.step();
    // Mid-flight, picked up again: the flight stops, the dent still fades.
    d.wait(0.2);
    const size_t mark = d.traceMark();
    const Vec2 at = scene->hammer()->getPosition();
    d.down(at.x, at.y);
    d.step();
    EXPECT_TRUE(scene->holdingHammer());
    d.move(650, 950);
    d.step();
    d.wait(0.3);
    EXPECT_EQ(playedAt("hammer_sfx.m4a", mark), -1);  // no swing after the flight was stopped
    EXPECT_TRUE(near(scene->hammer()->getPosition(), 650, 950));
    // 1.0 s after the strike the dent goes and the hammer heads home, the finger still down.
    d.wait(0.6);
    EXPECT_EQ(scene->state(k), Robot_DentView_H::kSmooth);
    EXPECT_FALSE(scene->holdingHammer());
    d.move(600, 900);
    d.wait(0.6);
    EXPECT_TRUE(near(scene->hammer()->getPosition(), 426, 71));
    d.up(600, 900);
    d.step();
}

TEST_F(RobotDentTest, AfterTheLastDentTheHammerStrikesNothingAndTheSceneEndsOnce) {
    Robot_DentView_H* scene = openDents(3, 7);
    ASSERT_NE(scene, nullptr);
    knockAll(scene);
    const size_t mark = game().traceMark();
    // Dragged over every dent's point: nothing is struck; each drop plays the finish sound only.
    for (int n : {1, 3, 4}) {
        DesignPoint p;
        ASSERT_TRUE(Robot_Body::dentPoint(3, n, p));
        stroke({{426, 71}, {p.x, p.y - 70}});
    }
    game().wait(6);
    EXPECT_EQ(countOf(played(mark), "Its like new again.m4a"), 0u);
    EXPECT_EQ(countOf(played(mark), "Pop up afterevery process.m4a"), 0u);
    EXPECT_GE(countOf(played(mark), "Partical_3.m4a"), 1u);
    EXPECT_EQ(backCutSeen_.size(), 1u);
    size_t pops = 0;
    for (const host::Json& e : game().eventsSince(0, "scene")) pops += e["op"] == "pop" && e["stage"] == "request";
    EXPECT_EQ(pops, 1u);
}

TEST_F(RobotDentTest, TheSceneSpeaksItsIntroAndFiresItsConfettiAndCleanBurstAtTheFinish) {
    Robot_DentView_H* scene = openDents(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_NEAR(playedAt("Remove the dents please.m4a"), openedAt_ + 0.5, 2 * kTick + kTraceRounding);
    game().wait(2.0);
    EXPECT_NEAR(playedAt("Fix it all with hammer.m4a"), openedAt_ + 3.0, 2 * kTick + kTraceRounding);
    // The wall sits higher than in the other robot scenes.
    const std::vector<Node*> walls = game().find("Wall.png");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_TRUE(near(walls[0]->getPosition(), 384, 600));
    EXPECT_FALSE(scene->clean()->isActive());
    knockAll(scene);
    EXPECT_TRUE(scene->confetti().system(Confetti::Left, Confetti::White)->isActive());
    EXPECT_FALSE(scene->confetti().system(Confetti::Middle, Confetti::Blue)->isActive());
    game().wait(0.8);
    EXPECT_TRUE(scene->confetti().system(Confetti::Middle, Confetti::Blue)->isActive());
    EXPECT_TRUE(scene->clean()->isActive());
}

TEST_F(RobotDentTest, TheBackKeyLeavesForOneChooser) {
    openDents(1);
    const size_t mark = game().traceMark();
    game().key(6);
    expectOneChooser(game(), mark);
}

}  // namespace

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

// The twenty dent patterns: the dents each pick r shows, and the line it logs.
struct Pattern {
    std::set<int> dents;
    const char* log;
};
const Pattern kPatterns[21] = {
    {{}, ""},
    {{5, 7, 8}, "7 8 5 dent visible"},       {{3, 4, 5}, "3 4 5 dent visible"},       {{5, 6, 7}, "5 6 7 dent visible"},
    {{1, 7, 8}, "7 8 1 dent visible"},       {{3, 6, 7}, "6 7 3 dent visible"},       {{1, 5, 6}, "5 6 1 dent visible"},
    {{1, 3, 4}, "3 4 1 dent visible"},       {{1, 4, 5}, "4 5 1 dent visible"},       {{1, 3, 4, 5}, "1 3 4 5 dent visible"},
    {{3, 4, 5, 6}, "3 4 5 6 dent visible"},  {{5, 6, 7, 8}, "5 6 7 8 dent visible"},  {{1, 6, 7, 8}, "6 7 8 1 dent visible"},
    {{4, 6, 7, 8}, "6 7 8 4 dent visible"},  {{3, 5, 6, 7}, "5 6 7 3 dent visible"},  {{1, 4, 5, 6}, "4 5 6 1 dent visible"},
    {{1, 3, 4, 5}, "3 4 5 1 dent visible"},  {{1, 5, 6, 7}, "5 6 7 1 dent visible"},  {{4, 7, 8}, "7 8 4 dent visible"},
    {{1, 6, 7}, "6 7 1 dent visible"},       {{3, 5, 6}, "5 6 3 dent visible"},
};

// Where each dent's hand starts and the two points it moves to in turn, from the dent's point,
// whether it is mirrored and how it is turned; model 2's dent 4 has a row of its own.
struct HandRow {
    bool mirrored;
    float rotation;
    Vec2 start, first, second;
};
HandRow handOf(int model, int dent) {
    static const std::map<int, HandRow> rows{
        {1, {true, 0, {-87, -5}, {-77, -5}, {-87, -5}}},   {3, {true, -90, {0, -100}, {0, -100}, {0, -110}}},
        {4, {true, 0, {-100, 0}, {-100, 0}, {-110, 0}}},   {5, {true, -90, {0, -100}, {0, -100}, {0, -110}}},
        {6, {false, 0, {100, 0}, {90, 0}, {100, 0}}},      {7, {true, -90, {0, -100}, {0, -100}, {0, -90}}},
        {8, {true, 0, {-100, 0}, {-100, 0}, {-110, 0}}},
    };
    if (model == 2 && dent == 4) return {false, 0, {100, 0}, {100, 0}, {110, 0}};
    return rows.at(dent);
}

// What a strike does at each dent: the line it logs, whether the hammer is mirrored, where it
// flies from the dent, and its two turns of 0.1 s each (done twice).
struct Strike {
    const char* log;
    bool mirrored;
    Vec2 beside;
    float first, second;
};
const std::map<int, Strike> kStrikes{
    {1, {"Dent noo:- 1", false, {114, 21}, -90, 90}}, {3, {"Dent noo:- 3", true, {-130, 20}, 95, -95}},
    {4, {"Dent noo:- 4", false, {120, 18}, -90, 90}}, {5, {"Dent noo:- 5", true, {-140, 18}, 90, -90}},
    {6, {"Dent noo:-6", false, {140, 18}, -90, 90}},  {7, {"Dent noo:- 7", true, {-140, 18}, 90, -90}},
    {8, {"Dent noo:- 8", true, {-140, 18}, 90, -90}},
};

class RobotDentTest : public RobotTest {
protected:
    Robot_DentView_H* openDents(int model, uint64_t seed = 1) {
        open(&Robot_DentView_H::scene, model, seed);
        Robot_DentView_H* scene = top<Robot_DentView_H>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // Opens the dent scene of `model` with one seed after another until every dent has shown,
    // handing each scene and the dents it shows that none before it played to `play`, which
    // answers the dents it played.
    void untilEveryDentPlayed(int model, const std::function<std::vector<int>(Robot_DentView_H*, const std::vector<int>&)>& play) {
        std::set<int> played;
        for (uint64_t seed = 1; seed < 300 && played.size() < 7; ++seed) {
            Robot_DentView_H* scene = openDents(model, seed);
            ASSERT_NE(scene, nullptr);
            std::vector<int> fresh;
            for (int n : {1, 3, 4, 5, 6, 7, 8})
                if (scene->state(n) == Robot_DentView_H::kDented && !played.count(n)) fresh.push_back(n);
            if (fresh.empty()) continue;
            for (int n : play(scene, fresh)) played.insert(n);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(played.size(), 7u) << "model " << model;
    }
    // The dents of pick r over the lit robot, bottom to top: the robot's pictures, then the dents
    // in number order (z 100).
    static std::vector<seen::Row> dentedRobot(int model, int r) {
        std::vector<seen::Row> rows = litRobot(model);
        for (int n : kPatterns[r].dents) {
            const Vec2& p = kDentPoints[model - 1][n - 1];
            rows.push_back({withModel("R_%d_Dant_%d.png", model, n), p.x, p.y, 100});
        }
        return rows;
    }
};

// ---------------------------------------------------------------- the patterns

TEST_F(RobotDentTest, EveryPickShowsTheDentsOfItsPatternAndLogsItsLine) {
    startGame();
    std::set<int> seen;
    for (int i = 0; i < 800 && seen.size() < 20; ++i) {
        const int model = 1 + i % 5;
        Car_Selection = model;
        const size_t mark = game().traceMark();
        Robot_DentView_H* scene = Robot_DentView_H::create();
        ASSERT_NE(scene, nullptr);
        // Which pick it drew shows in the line it logs.
        const std::vector<std::string> logs = gameLogs(mark);
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[0], "Car_Selection=" + std::to_string(model));
        int r = 0;
        for (int k = 1; k <= 20; ++k)
            if (logs[1] == kPatterns[k].log) r = k;
        ASSERT_NE(r, 0) << "no pattern logs " << logs[1];
        SCOPED_TRACE("model " + std::to_string(model) + " pick " + std::to_string(r));
        seen.insert(r);
        // What shows: the lit robot with the pattern's dents at their points above it.
        seen::expectDrawn(seen::drawn(scene->containerLayer()), dentedRobot(model, r), kPatterns[r].log);
        for (int n = 1; n <= 8; ++n) {
            const bool shown = kPatterns[r].dents.count(n) > 0;
            EXPECT_EQ(scene->state(n), shown ? Robot_DentView_H::kDented : Robot_DentView_H::kSmooth) << n;
            EXPECT_EQ(parked(scene->dentHandOf(n)), !shown) << n;
            EXPECT_EQ(scene->dentHandOf(n)->getNumberOfRunningActions(), shown ? 1u : 0u) << n;
            // Dent 2's picture is made for the model though no pattern shows it.
            EXPECT_EQ(scene->dent(n)->pictureName(), withModel("R_%d_Dant_%d.png", model, n));
        }
        game().step();
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(RobotDentTest, EachDentsHandBobsBesideItAsTheHandTableSays) {
    for (int model = 1; model <= 5; ++model) {
        untilEveryDentPlayed(model, [&](Robot_DentView_H* scene, const std::vector<int>& fresh) -> std::vector<int> {
            // The dents of the pick it drew over the robot, at their points.
            const std::vector<std::string> logs = gameLogs(0);
            int r = 0;
            for (int k = 1; k <= 20; ++k)
                if (std::count(logs.begin(), logs.end(), kPatterns[k].log)) r = k;
            EXPECT_NE(r, 0);
            if (r) seen::expectDrawn(seen::drawn(scene->containerLayer()), dentedRobot(model, r), kPatterns[r].log);
            host::Driver& d = game();
            // The hand went to its first point in 0.5 s, to its second in 0.5 s, and from there
            // on goes back to the first and on to the second, a cycle a second.
            for (double t : {1.25, 1.5, 1.75, 2.0}) {
                while (d.time() + kTick / 2 < openedAt_ + t) d.step();
                const float inCycle = static_cast<float>(t - std::floor(t));
                for (int n : fresh) {
                    const HandRow h = handOf(model, n);
                    const Vec2 p = kDentPoints[model - 1][n - 1], first = p + h.first, second = p + h.second;
                    const Vec2 want = inCycle < 0.5f ? seen::lerp(second, first, inCycle / 0.5f)
                                                     : seen::lerp(first, second, (inCycle - 0.5f) / 0.5f);
                    QIRImage* hand = scene->dentHandOf(n);
                    EXPECT_EQ(hand->getParent(), scene);
                    EXPECT_EQ(hand->isFlippedX(), h.mirrored) << "model " << model << " dent " << n;
                    EXPECT_FLOAT_EQ(hand->getRotation(), h.rotation) << "model " << model << " dent " << n;
                    EXPECT_TRUE(near(hand->getPosition(), want.x, want.y, 0.7f))
                        << "the hand of model " << model << "'s dent " << n << " at " << t << " s: at (" << hand->getPositionX()
                        << ", " << hand->getPositionY() << "), should be at (" << want.x << ", " << want.y << ")";
                }
            }
            return fresh;
        });
    }
}

// ---------------------------------------------------------------- the hammering

TEST_F(RobotDentTest, TheDentRepairOfEveryModelKnocksEachDentOutAndEndsOnce) {
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        backCutSeen_.clear();
        Robot_DentView_H* scene = openDents(model, static_cast<uint64_t>(model));
        ASSERT_NE(scene, nullptr);
        // The hammer on its button below the robot.
        seen::expectDrawn(seen::drawn(scene, [](const std::string& p) { return p != "Indicator_SD.png"; }),
                          {{"Wall.png", 384, 600, 0},
                           {"robot_cupboard.png", 78, 639, 0},
                           {"Pannel.png", 384, 145, 0},
                           {"Shelf_Heer.png", 635, 909, 0},
                           {"blank_button.png", 384, 70, 0},
                           {"hammer_button1.png", 426, 71, 20, false, 1, 1, -40}},
                          "the dent scene");
        game().wait(2.5);  // the intro said
        size_t mark = 0;  // before the last knock: the put-back that finishes
        std::vector<int> shown;
        for (int n = 1; n <= 8; ++n)
            if (scene->state(n) == Robot_DentView_H::kDented) shown.push_back(n);
        ASSERT_GE(shown.size(), 3u);
        for (size_t i = 0; i < shown.size(); ++i) {
            const int k = shown[i];
            SCOPED_TRACE("dent " + std::to_string(k));
            const size_t before = game().traceMark();
            mark = before;
            knock(k);
            EXPECT_EQ(scene->state(k), Robot_DentView_H::kStruck);
            EXPECT_TRUE(parked(scene->dentHandOf(k)));
            EXPECT_EQ(countOf(gameLogs(before), kStrikes.at(k).log), 1u);
            game().wait(1.6);
            const bool last = i + 1 == shown.size();
            EXPECT_EQ(scene->state(k), last && k <= 3 ? Robot_DentView_H::kLatched : Robot_DentView_H::kSmooth);
            EXPECT_TRUE(parked(scene->dent(k)));
            // The hammer taken up; its hammering from beside the dent; 1 s after the strike every
            // sound stopped before the dent's pop; the finish's sound 0.5 s after that (with the
            // praise of the last dent).
            std::vector<seen::Heard> sounds{{0, "play Button.m4a"},
                                            {0, "play hammer.m4a"},
                                            {kTick + 0.5, "loop hammer_sfx.m4a"},
                                            {kTick + 1.0, "stopAll"},
                                            {kTick + 1.0, "play Pop up afterevery process.m4a"},
                                            {kTick + 1.5, "play Partical_3.m4a"}};
            if (last) sounds.push_back({kTick + 1.5, "play Its like new again.m4a"});
            seen::expectHeard(seen::heard(game(), before), playedAt("Button.m4a", before), sounds, "a knock", 2 * kTick);
        }
        EXPECT_TRUE(scene->hammer() && near(scene->hammer()->getPosition(), 426, 71));
        EXPECT_FLOAT_EQ(scene->hammer()->getRotation(), -40);
        expectFinish(mark);
        EXPECT_EQ(countOf(played(mark), "Its like new again.m4a"), 1u);
    }
}

TEST_F(RobotDentTest, EachStrikeFliesTheHammerBesideItsDentSwingsTwiceAndSendsItHome) {
    // Every dent of every model, struck once, each on a fresh scene whose pick shows it.
    for (int model = 1; model <= 5; ++model) {
        untilEveryDentPlayed(model, [&](Robot_DentView_H* scene, const std::vector<int>& fresh) -> std::vector<int> {
            const int k = fresh.front();
            SCOPED_TRACE("model " + std::to_string(model) + " dent " + std::to_string(k));
            const Strike& strike = kStrikes.at(k);
            host::Driver& d = game();
            QIRImage* hammer = scene->hammer();
            const Vec2 p = kDentPoints[model - 1][k - 1];
            d.down(426, 71);
            d.step();
            EXPECT_TRUE(scene->holdingHammer());
            EXPECT_FLOAT_EQ(hammer->getRotation(), 0);
            d.move(p.x, p.y - 70);
            d.step();
            const double struck = d.time();
            EXPECT_FALSE(scene->holdingHammer());
            EXPECT_EQ(hammer->isFlippedX(), strike.mirrored);
            EXPECT_FLOAT_EQ(hammer->getAnchorPoint().y, 0.05f);
            d.up(p.x, p.y - 70);
            // In 0.5 s from where it was struck to beside the dent; then the swings.
            const Vec2 from(p.x, p.y - 70), to = p + strike.beside;
            seen::expectPath(d, hammer, struck, {{0.25, (from.x + to.x) / 2, (from.y + to.y) / 2}, {0.5, to.x, to.y}},
                             "the hammer flying to its dent", 0.6f);
            const float a = strike.first;
            seen::expectAlong(d, struck, {{0.55, a / 2}, {0.6, a}, {0.65, a / 2}, {0.7, 0}, {0.8, a}, {0.9, 0}},
                              [hammer] { return hammer->getRotation(); }, "the hammer's swing", 17);
            EXPECT_LT(scene->dent(k)->getOpacity(), 255);
            // At 1.0 s the faded dent goes, every sound stops and the hammer heads home.
            if (!runUntil([&] { return scene->state(k) == Robot_DentView_H::kSmooth; }, 0.2)) {
                ADD_FAILURE() << "the struck dent is not gone 1.0 s after the strike";
                return {k};
            }
            EXPECT_NEAR(d.time() - struck, 1.0, 2 * kTick);
            EXPECT_FLOAT_EQ(hammer->getRotation(), -40);
            EXPECT_FALSE(hammer->isFlippedX());
            EXPECT_TRUE(scene->stepBurst()->isActive());
            EXPECT_TRUE(near(scene->stepBurst()->getPosition(), p.x, p.y));
            seen::expectPath(d, hammer, d.time(), {{0.25, (to.x + 426) / 2, (to.y + 71) / 2}, {0.5, 426, 71}}, "the hammer going home",
                             0.6f);
            return std::vector<int>{k};
        });
    }
}

TEST_F(RobotDentTest, APulseInHandEndsWithTheFirstMoveAndTheScaleStaysWhereItGot) {
    Robot_DentView_H* scene = openDents(5);
    ASSERT_NE(scene, nullptr);
    QIRImage* hammer = scene->hammer();
    host::Driver& d = game();
    d.down(426, 71);
    d.step();
    const double taken = d.time();
    // Held still it grows to 1.2 times in 0.5 s.
    seen::expectAlong(d, taken, {{0.125, 1.05f}, {0.25, 1.1f}}, [hammer] { return hammer->getScaleX(); }, "the pulse", 0.01f);
    const float grown = hammer->getScaleX();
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
    game().wait(2.5);  // the intro said
    const size_t mark = game().traceMark();
    tapAt({426, 71});
    EXPECT_FALSE(scene->holdingHammer());
    EXPECT_FLOAT_EQ(scene->hammer()->getRotation(), -40);
    game().wait(0.6);
    // The pick-up sounds are cut short by the put-back, which asks for the finish 0.5 s later.
    seen::expectHeard(seen::heard(game(), mark), playedAt("Button.m4a", mark),
                      {{0, "play Button.m4a"}, {0, "play hammer.m4a"}, {kTick, "stopAll"}, {kTick + 0.5, "play Partical_3.m4a"}},
                      "a tap on the hammer", 2 * kTick);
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
        if (scene->state(n) == Robot_DentView_H::kDented) k = n;
    host::Driver& d = game();
    const Vec2 p = kDentPoints[0][k - 1];
    d.down(426, 71);
    d.step();
    d.move(p.x, p.y - 70);
    d.step();
    d.up(p.x, p.y - 70);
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
    for (int n : {1, 3, 4, 5, 6, 7, 8}) {
        const Vec2& p = kDentPoints[2][n - 1];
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

TEST_F(RobotDentTest, TheSceneFiresItsConfettiAndCleanBurstAtTheFinish) {
    Robot_DentView_H* scene = openDents(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->clean()->isActive());
    knockAll(scene);
    EXPECT_TRUE(scene->confetti().system(Confetti::Left, Confetti::White)->isActive());
    EXPECT_FALSE(scene->confetti().system(Confetti::Middle, Confetti::Blue)->isActive());
    game().wait(0.8);
    EXPECT_TRUE(scene->confetti().system(Confetti::Middle, Confetti::Blue)->isActive());
    EXPECT_TRUE(scene->clean()->isActive());
}

}  // namespace

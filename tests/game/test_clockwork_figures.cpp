// The clockwork boy's and the spaceship's counter figures, each fault's scene, and visits through
// the counter from the broken toy to the repaired one leaving with its customer.
#include "clockwork_fixture.h"

using namespace clockwork_test;

// ---------------------------------------------------------------- the counter figures

namespace {

// One expected look per fault. A null missing part means the whole set of kBoyPictures must show,
// as for fault 5, which takes nothing off the body.
struct BoyLook {
    int fault;
    const char* missing;  // the part left out, or null
    bool crossedEye;
};
// Faults 1 and 2 both lose the ear, and 4 and 7 both lose the leg, so the pictures alone cannot
// tell them apart. The check on TOY_RANDOM_DIGIT does that.
const BoyLook kBoyLooks[] = {{1, "Vr_Boy_Right_Ear.png", false}, {2, "Vr_Boy_Right_Ear.png", false},
                             {3, "Vr_Boy_Right_Eye.png", true},  {4, "Vr_Boy_Right_Leg.png", false},
                             {5, nullptr, false},                 {6, "Vr_Boy_Right_Hand.png", false},
                             {7, "Vr_Boy_Right_Leg.png", false}};

// A figure on the bench, its look loaded the way the counter loads it: once, 0 s after it came.
template <class Figure>
Figure* onBench() {
    Figure* f = Figure::create();
    EXPECT_NE(f, nullptr);
    Director::instance().getRunningScene()->addChild(f, 20);
    // The look is put off to the next step even with a delay of 0, so a test can examine the bare
    // figure first. The fault global must therefore be set, and left alone, until the caller has
    // stepped once.
    f->scheduleOnce([f](float) { f->RandomLoad(); }, 0.0f, "RandomLoad");
    return f;
}

class ClockworkFigures : public ClockworkTest {
protected:
    // The bench, on a window whose proportions are not the board's when `wide`, so stretched and
    // mean-scaled pictures differ (x factor 800 / 768, y factor 1).
    host::Driver& bench(bool wide = false) { return startBench(wide ? 800 : 768); }
};

TEST_F(ClockworkFigures, TheBrokenBoyStaysEmptyUntilItsLookLoadsAndShowsWhatItsFaultTakes) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor(), mean = meanFactor();
    // Guards the premise of the test: with equal factors the scale checks below could not tell a
    // stretched part from an evenly scaled one.
    ASSERT_NE(fx, fy);
    for (const BoyLook& look : kBoyLooks) {
        SCOPED_TRACE(look.fault);
        // 77 is no fault number, so finding it unchanged proves that nothing has been reported
        // yet, and finding the fault after the step proves a fresh write in each round.
        TOY_RANDOM_DIGIT = 77;
        RANDOM_Key = look.fault;
        auto* boy = onBench<Key_Character>();
        EXPECT_TRUE(picturesOf(boy->partsLayer()).empty());
        EXPECT_EQ(TOY_RANDOM_DIGIT, 77);  // the previous toy's number until the look loads
        d.step();
        EXPECT_EQ(TOY_RANDOM_DIGIT, look.fault);
        EXPECT_EQ(boy->partsLayer()->getLocalZOrder(), 10);
        // Every part in its row's order at its point, but the one the fault takes; the crossed eye
        // last, over every part, where the right eye would be.
        std::vector<std::string> want;
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined. The conversion to std::string makes the comparison go by content and not by
        // address.
        for (const char* p : kBoyPictures)
            if (!look.missing || std::string(p) != look.missing) want.push_back(p);
        if (look.crossedEye) want.push_back("Vr_Eye_Cross.png");
        EXPECT_EQ(picturesOf(boy->partsLayer()), want);
        for (Node* c : boy->partsLayer()->getChildren()) {
            auto* part = static_cast<QIRImage*>(c);
            const std::string name = part->pictureName();
            // The crossed eye has no row in the table and gets a negative index, so its point is
            // given here. On the wide window, x 422 becomes 422 * 800 / 768, about 439.6, and y
            // stays 605.
            const int row = boyRow(name);
            const Point at = row >= 0 ? kBoyAt[row] : Point{422, 605};
            EXPECT_TRUE(near(part->getPosition(), at.x * fx, at.y * fy)) << name;
            // The face alone keeps its proportions, with the mean factor on both axes. The other
            // parts take the x and y factors separately.
            const bool even = name == "Vr_Boy_Face.png";
            EXPECT_FLOAT_EQ(part->getScaleX(), even ? mean : fx) << name;
            EXPECT_FLOAT_EQ(part->getScaleY(), even ? mean : fy) << name;
        }
        boy->removeFromParent();
    }
}

TEST_F(ClockworkFigures, TheBrokenBoyIgnoresAFaultOutsideItsRangeAndOnlyLogsTheKey) {
    host::Driver& d = bench();
    TOY_RANDOM_DIGIT = 42;
    // One past the last fault, 7. Such a value must leave both the layer and the reported number
    // as they were, so the 42 set above survives the step.
    RANDOM_Key = 8;
    auto* boy = onBench<Key_Character>();
    d.step();
    EXPECT_TRUE(picturesOf(boy->partsLayer()).empty());
    EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    EXPECT_EQ(logsSince(mark), std::vector<std::string>{"Back Key Click"});
    EXPECT_EQ(javaCalls("getInstance", mark).size(), 1u);
    // Unlike on the broken spaceship, the back key here must not ask for another scene.
    EXPECT_EQ(requests("replace", mark), 0u);
}

TEST_F(ClockworkFigures, TheRepairedBoyShowsHisKeyBehindHimOnlyAfterTheKeyFault) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor(), mean = meanFactor();
    for (int fault = 1; fault <= 7; ++fault) {
        SCOPED_TRACE(fault);
        RANDOM_Key = fault;
        key_Layer* boy = key_Layer::create();
        ASSERT_NE(boy, nullptr);
        runningScene()->addChild(boy);
        // The global is switched to the opposite case before the first step, so a late read would
        // fail in every round. Built with 3, he sees 5 by the time of the step, yet his key must
        // stay hidden.
        RANDOM_Key = fault == 5 ? 1 : 5;  // read once, when he is built
        d.step();
        EXPECT_EQ(boy->key()->isVisible(), fault == 5);
        // The key is expected in the list for every fault, since picturesOf also lists hidden
        // pictures. Only its visibility depends on the fault.
        std::vector<std::string> want{"Vr_Boy_Key.png"};  // drawn first: behind the body
        for (const char* p : kBoyPictures) want.push_back(p);
        EXPECT_EQ(picturesOf(boy->partsLayer()), want);
        EXPECT_TRUE(near(boy->key()->getPosition(), 460 * fx, 344 * fy));
        EXPECT_FLOAT_EQ(boy->key()->getScaleX(), mean * 0.5f);
        EXPECT_FLOAT_EQ(boy->key()->getScaleY(), mean * 0.5f);
        // Every part stretched, the face too, unlike on the broken boy.
        for (Node* c : boy->partsLayer()->getChildren()) {
            auto* part = static_cast<QIRImage*>(c);
            const int row = boyRow(part->pictureName());
            // The key has no row in the body's table. Its own point and half scale are checked
            // above.
            if (row < 0) continue;
            EXPECT_TRUE(near(part->getPosition(), kBoyAt[row].x * fx, kBoyAt[row].y * fy)) << part->pictureName();
            EXPECT_FLOAT_EQ(part->getScaleX(), fx) << part->pictureName();
            EXPECT_FLOAT_EQ(part->getScaleY(), fy) << part->pictureName();
        }
        boy->removeFromParent();
    }
}

TEST_F(ClockworkFigures, TheBrokenSpaceshipDrawsTheLookOfItsFaultAndReportsIt) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor();
    for (const ShipLook& look : shipLooks()) {
        SCOPED_TRACE(look.fault);
        TOY_RANDOM_DIGIT = 77;
        RANDOM_KEY_LEVEL = look.fault;
        auto* ship = onBench<Spaceship_Character>();
        EXPECT_TRUE(ship->parts().empty());
        EXPECT_EQ(TOY_RANDOM_DIGIT, 77);
        d.step();
        EXPECT_EQ(TOY_RANDOM_DIGIT, look.fault);
        // Fatal on a mismatch, because the loop below indexes the parts by the rows of the look.
        ASSERT_EQ(ship->parts().size(), look.rows.size());
        for (size_t i = 0; i < look.rows.size(); ++i) {
            QIRImage* s = ship->parts()[i];
            SCOPED_TRACE(look.rows[i].first);
            EXPECT_EQ(s->pictureName(), look.rows[i].first);
            EXPECT_EQ(s->getParent(), ship->shipLayer());
            EXPECT_TRUE(near(s->getPosition(), look.rows[i].second.x * fx, look.rows[i].second.y * fy));
            EXPECT_FLOAT_EQ(s->getScaleX(), fx);
            EXPECT_FLOAT_EQ(s->getScaleY(), fy);
            // The cut is the one picture raised above the others, at 11 against 0, so it is drawn
            // over them wherever its row stands.
            EXPECT_EQ(s->getLocalZOrder(), look.rows[i].first == "Vr_Specship_Cut.png" ? 11 : 0);
        }
        ship->removeFromParent();
    }
    // The spaceship has four faults, so 5 is the first value out of range. As with the boy, no
    // part appears and the previous number stays.
    RANDOM_KEY_LEVEL = 5;
    TOY_RANDOM_DIGIT = 42;
    auto* empty = onBench<Spaceship_Character>();
    d.step();
    EXPECT_TRUE(empty->parts().empty());
    EXPECT_EQ(TOY_RANDOM_DIGIT, 42);
}

TEST_F(ClockworkFigures, TheRepairedSpaceshipAlwaysHasItsKeyHoleAndShowsItsKeyAsItIsTold) {
    host::Driver& d = bench(true);
    const float fx = xFactor(), fy = yFactor();
    Spaceship_Layer* ship = Spaceship_Layer::create();
    ASSERT_NE(ship, nullptr);
    runningScene()->addChild(ship);
    const std::vector<std::pair<std::string, Point>> rows{
        {"Vr_Specship_Up_Body.png", {375, 330}},     {"Vr_Specship_Down_Body.png", {375, 225}},
        {"Vr_Specship_Key_Holl.png", {480, 205}},    {"Vr_Boy_Key.png", {520, 215}},
        {"Vr_Specship_Body_Cut.png", {425, 305}},    {"Vr_Specship_Body_Object.png", {470, 320}},
        {"Vr_Specship_Light_2.png", {363, 200}},     {"Vr_Specship_Object.png", {265, 320}},
        {"Vr_Specship_Light.png", {340, 320}},       {"Vr_Specship_Shit.png", {357, 425}},
        {"Vr_Specship_Glass.png", {375, 530}},       {"Vr_Specship_Window.png", {240, 320}}};
    ASSERT_EQ(ship->parts().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(ship->parts()[i]->pictureName(), rows[i].first);
        EXPECT_TRUE(near(ship->parts()[i]->getPosition(), rows[i].second.x * fx, rows[i].second.y * fy));
    }
    QIRImage* key = ship->key();
    // Ties the accessor to the fourth row above, so moving a row means changing this index too.
    EXPECT_EQ(key, ship->parts()[3]);
    EXPECT_EQ(key->getLocalZOrder(), 8);
    EXPECT_FLOAT_EQ(key->getScaleX(), meanFactor() * 0.5f);
    EXPECT_FALSE(key->isVisible());
    // The repeated values matter: calls that merely toggled the key would pass a strict on and off
    // sequence, but would hide it at the second true.
    for (bool on : {true, true, false, true, false, false}) {
        on ? ship->key_on() : ship->key_off();
        EXPECT_EQ(key->isVisible(), on);  // the last call decides
    }
    d.step();
}

TEST_F(ClockworkFigures, AKeyReleasedWhileTheBrokenSpaceshipStandsLeavesForOneChooser) {
    host::Driver& d = bench();
    RANDOM_KEY_LEVEL = 2;
    auto* ship = onBench<Spaceship_Character>();
    d.step();
    ship->setVisible(false);  // also once it is hidden at the swap
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    d.step(2);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
    // One replace request and a stack of one show that the chooser took the bench's place and was
    // not pushed over it.
    EXPECT_EQ(requests("replace", mark), 1u);
    EXPECT_EQ(Director::instance().stackSize(), 1u);
}

}  // namespace

// ---------------------------------------------------------------- through the counter

namespace {

// The list is static, so the returned reference stays valid after the call. A name that matches no
// repair yields the first one in the list.
const Repair& repairNamed(const std::string& name) {
    static const std::vector<Repair> all = repairs();
    for (const Repair& r : all)
        if (name == r.name) return r;
    return all.front();
}

// The scene name does three jobs: it is compared with the running scene, it picks the repair to
// play, and it forms part of the test's name.
struct Visit {
    int kind;
    int fault;
    const char* scene;
    bool keyShown;  // on the repaired figure after the repair
};

class ClockworkVisit : public ClockworkPlayer, public ::testing::WithParamInterface<Visit> {
protected:
    // A counter whose first toy is the kind with the fault wanted: the seed decides the draw.
    bool counterDrawing(int kind, int fault) {
        // Each seed from 1 to 199 starts a new counter, and the search stops with the matching one
        // still running for the test to use. A toy that does not come in time ends the search at
        // once.
        for (uint64_t seed = 1; seed < 200; ++seed) {
            counterWith(kind, seed);
            if (!runUntil([&] { return counter_->toyAwaitsRepair(); }, 10)) return false;
            // The two kinds keep their draw in different globals. Reading the wrong one would
            // compare a number that has nothing to do with this toy.
            const int drawn = kind == Coustom::kClockworkBoy ? RANDOM_Key : RANDOM_KEY_LEVEL;
            if (drawn == fault) return true;
        }
        return false;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Visit.
// Without it, a failure would print the parameter as raw bytes.
void PrintTo(const Visit& v, std::ostream* os) { *os << v.scene << " for fault " << v.fault; }

TEST_P(ClockworkVisit, TheToyComesWithItsFaultIsRepairedInItsSceneAndLeavesRepaired) {
    const Visit& v = GetParam();
    ASSERT_TRUE(counterDrawing(v.kind, v.fault));
    host::Driver& d = game();
    Node* broken = counter_->brokenFigure();
    Node* repaired = counter_->repairedFigure();
    EXPECT_EQ(TOY_RANDOM_DIGIT, v.fault);  // reported by the broken figure as its look loaded
    // The casts give both branches a common type, as the two globals point to different classes.
    EXPECT_EQ(broken, v.kind == Coustom::kClockworkBoy ? static_cast<Node*>(keycharacter)
                                                       : static_cast<Node*>(spaceshipcharacter));
    EXPECT_EQ(repaired, v.kind == Coustom::kClockworkBoy ? static_cast<Node*>(keylayer)
                                                         : static_cast<Node*>(spaceshiplayer));
    EXPECT_FALSE(repaired->isVisible());
    openFromCounter();
    ASSERT_EQ(d.runningSceneName(), v.scene);
    // The repair scene lies over the counter, which waits beneath. That is why the return is
    // recognised below by comparing with the same counterScene_ pointer.
    EXPECT_EQ(Director::instance().stackSize(), 2u);
    repairNamed(v.scene).play(*this);
    ASSERT_TRUE(runUntil([&] { return Director::instance().getRunningScene() == counterScene_; }, 6));
    d.step(2);
    EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took the 100
    EXPECT_FALSE(broken->isVisible());
    EXPECT_TRUE(repaired->isVisible());
    QIRImage* key = v.kind == Coustom::kClockworkBoy ? keylayer->key() : spaceshiplayer->key();
    EXPECT_EQ(key->isVisible(), v.keyShown);
    // The same customer comes back for the toy and leaves with it.
    d.wait(9.2);
    // The repaired figure itself has been carried out past the left edge, so the wait above must
    // outlast the whole walk.
    EXPECT_NEAR(repaired->getPositionX(), -600.0f, 0.01f);
}

// Each kind has a repair that leaves the key showing and at least one that leaves it hidden.
INSTANTIATE_TEST_SUITE_P(Clockwork, ClockworkVisit,
                         ::testing::Values(Visit{Coustom::kClockworkBoy, 5, "Key_Boy_Key", true},
                                           Visit{Coustom::kClockworkBoy, 3, "Key_Boy_Eye", false},
                                           Visit{Coustom::kClockworkBoy, 6, "Key_Boy_Hand", false},
                                           Visit{Coustom::kSpaceship, 3, "Key_Specship_Key", true},
                                           Visit{Coustom::kSpaceship, 4, "Key_Specship_Light", false}),
                         [](const ::testing::TestParamInfo<Visit>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the PrintTo text with its spaces would not do. Visit 5 of
                             // the boy becomes Key_Boy_Key_5.
                             return std::string(info.param.scene) + "_" + std::to_string(info.param.fault);
                         });

TEST_F(ClockworkTest, EachFaultOpensTheSceneOfItsRow) {
    struct Row {
        int kind;
        // Index f stands for fault f + 1, and a null marks a fault that has no scene.
        std::vector<const char*> scenes;  // by fault from 1
    };
    const Row rows[] = {
        {Coustom::kClockworkBoy,
         {"Key_Boy_Ear", "Key_Boy_Ear", "Key_Boy_Eye", "Key_Boy_Leg", "Key_Boy_Key", "Key_Boy_Hand", "Key_Boy_Leg"}},
        {Coustom::kSpaceship, {"Key_Specship_BrokenGlass", "Key_Specship_Hammer", "Key_Specship_Key", "Key_Specship_Light"}},
        {Coustom::kSpringBox, {nullptr, nullptr, "Boxing_View3_SD"}},
    };
    for (const Row& row : rows) {
        const Coustom::ToyKind* kind = Coustom::findToyKind(row.kind);
        ASSERT_NE(kind, nullptr);
        // The sizes must agree before the loop indexes both lists, and a fault added to the game
        // without a row here fails at this point.
        ASSERT_EQ(kind->scenes.size(), row.scenes.size());
        for (size_t f = 0; f < row.scenes.size(); ++f) {
            SCOPED_TRACE(std::to_string(row.kind) + " fault " + std::to_string(f + 1));
            if (!row.scenes[f]) {
                EXPECT_FALSE(kind->scenes[f].scene);  // pushes nothing
                continue;
            }
            // Every scene is built in a freshly started game, so nothing carries over from the one
            // before. It is only created and asked its name, never run.
            startGame();
            engine::Scene* s = kind->scenes[f].scene();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->traceName(), row.scenes[f]);
        }
    }
}

}  // namespace

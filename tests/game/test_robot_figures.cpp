// The robot on the counter: the repaired robot of every model, the broken robot's four looks, and
// a robot visit played from the counter through its repair and back.
#include <set>

#include "Coustom.h"
#include "Robot_Battery_View_Character.h"
#include "Robot_Battery_View_Layer.h"
#include "engine/director.h"
#include "robot_fixture.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using namespace robot_test;

namespace {

using Names = std::vector<std::string>;

// The parts each model leaves off the board, and those it mirrors.
const std::set<std::string> kParked[] = {
    {"Body_Down"},
    {"Body_Down", "Cloes_Dor"},
    {"Left_Eye"},
    {"Body_Down", "Lag_Up_Part", "Lips", "Left_Eye"},
    {"Body_Down"},
};
// Indexed by model - 1 like kParked, so model 5's empty set must stay: the loop over the models
// reads index 4. The names have to be spelled as in kPartNames, because mirroredParts fills its
// set from there.
const std::set<std::string> kMirrored[] = {
    {"Left_Leg", "Left_Hand"}, {"Right_Hand"}, {"Left_Leg", "Left_Foot", "Right_Hand"}, {"Right_Ear", "Left_Hand"}, {},
};

// Collects names rather than indexes so that a failed comparison prints which part is off. It
// looks at the parts array alone; gears, view box and battery box are not reported here.
std::set<std::string> parkedParts(const RobotSprites& s) {
    std::set<std::string> out;
    for (size_t p = 0; p < RobotSprites::kParts; ++p)
        if (parked(s.parts[p])) out.insert(kPartNames[p]);
    return out;
}
// Reads the flip alone, whether or not the part is parked, so a part that is both parked and
// flipped would have to be listed in kMirrored as well.
std::set<std::string> mirroredParts(const RobotSprites& s) {
    std::set<std::string> out;
    for (size_t p = 0; p < RobotSprites::kParts; ++p)
        if (s.parts[p]->isFlippedX()) out.insert(kPartNames[p]);
    return out;
}

QIRImage* part(const RobotSprites& s, RobotPart p) { return s[p]; }

// Two builds of the robot draw the same: picture, place, mirroring, scale and z of every part, and
// the parts in the same order of creation.
void expectSameRobot(const Node* a, const RobotSprites& sa, const Node* b, const RobotSprites& sb) {
    for (size_t p = 0; p < RobotSprites::kParts; ++p) {
        SCOPED_TRACE(kPartNames[p]);
        const QIRImage* x = sa.parts[p];
        const QIRImage* y = sb.parts[p];
        // ASSERT returns from this helper, not from the calling test: a null part stops the
        // comparison here, before the pointers are used, and the caller goes on to its next check.
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->pictureName(), y->pictureName());
        EXPECT_TRUE(near(x->getPosition(), y->getPosition().x, y->getPosition().y));
        EXPECT_EQ(x->isFlippedX(), y->isFlippedX());
        EXPECT_FLOAT_EQ(x->getScaleX(), y->getScaleX());
        EXPECT_FLOAT_EQ(x->getScaleY(), y->getScaleY());
        EXPECT_EQ(x->getLocalZOrder(), y->getLocalZOrder());
    }
    // Turns the parent's child list into part names, so that two robots made of different node
    // objects can be compared, and a mismatch can be read.
    auto order = [](const Node* parent, const RobotSprites& s) {
        Names out;
        for (Node* c : parent->getChildren()) out.push_back(nameOf(s, c));
        return out;
    };
    Names first = order(a, sa), second = order(b, sb);
    // The dent look has 35 children, its dents and hands after the 19 parts, so its list is cut to
    // the parts. Only the first list is cut: pass the figure that may carry extras as a and the
    // plain robot as b. A list shorter than kParts would be padded with empty names and so fail
    // the comparison.
    first.resize(RobotSprites::kParts);
    EXPECT_EQ(first, second);
}

// Makes single figures without going through the counter. Both helpers choose the look by writing
// the game's globals before the figure is created, and the globals keep those values afterwards,
// so a test that mixes models has to go through the helpers for each figure.
class RobotFigureTest : public RobotTest {
protected:
    // Sets both globals first and then calls RandomLoad, because a figure that has only been
    // created has no children yet. After a fault of 1 to 4 and a model of 1 to 5 the figure holds
    // its full look.
    Robot_Battery_View_Character* broken(int model, int fault) {
        Car_Selection = model;
        TOY_RANDOM_DIGIT = fault;
        Robot_Battery_View_Character* figure = Robot_Battery_View_Character::create();
        EXPECT_NE(figure, nullptr);
        if (figure) figure->RandomLoad();
        return figure;
    }
    // Needs no load step, unlike the broken figure: create alone gives the robot with its parts.
    Robot_Battery_View_Layer* repaired(int model) {
        Car_Selection = model;
        return Robot_Battery_View_Layer::create();
    }
};

// ---------------------------------------------------------------- the repaired robot

TEST_F(RobotFigureTest, TheRepairedRobotOfEveryModelStandsAndStacksAsItsModelSays) {
    startGame();
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        Robot_Battery_View_Layer* robot = repaired(model);
        ASSERT_NE(robot, nullptr);
        const RobotSprites& s = robot->sprites();
        seen::expectDrawn(seen::drawn(robot), litRobot(model), "the repaired robot of model " + std::to_string(model));
        // Parked parts remain children, so the count is 19 for each model, even for model 4, which
        // parks four of them.
        EXPECT_EQ(robot->getChildrenCount(), 19u);
        EXPECT_TRUE(robot->isVisible());
        EXPECT_EQ(parkedParts(s), kParked[model - 1]);
        EXPECT_EQ(mirroredParts(s), kMirrored[model - 1]);
        EXPECT_EQ(stack(robot, s), kLitStacks[model - 1]);
        EXPECT_EQ(part(s, RobotPart::Robo_Body_Shedow)->getLocalZOrder(), -2);
        // The body bottom carries model 3's picture whatever the model is. It shows on model 3
        // alone, as the other four sets in kParked all hold Body_Down.
        EXPECT_EQ(part(s, RobotPart::Body_Down)->pictureName(), "R_3_Body_Down.png");
        // A still picture: nothing runs on it.
        EXPECT_EQ(robot->getNumberOfRunningActions(), 0u);
        for (Node* c : robot->getChildren()) EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
    }
    // The one-eyed models, and model 3's body bottom.
    const RobotSprites& three = repaired(3)->sprites();
    // Models 3 and 4 park Left_Eye, so for them Right_Eye is the one eye on the board, and its
    // place is checked by number.
    EXPECT_TRUE(near(part(three, RobotPart::Right_Eye)->getPosition(), 382, 898));
    EXPECT_TRUE(near(part(three, RobotPart::Body_Down)->getPosition(), 375, 473));
    EXPECT_EQ(part(three, RobotPart::Lag_Up_Part)->getLocalZOrder(), 3);
    EXPECT_TRUE(near(part(repaired(4)->sprites(), RobotPart::Right_Eye)->getPosition(), 375, 815));
}

TEST_F(RobotFigureTest, TheLitRobotTakesTheLightingPicturesOfItsModel) {
    startGame();
    const RobotSprites& one = repaired(1)->sprites();
    // Both legs of model 1 share one picture; the left one is told apart by its mirroring, which
    // kMirrored lists.
    EXPECT_EQ(part(one, RobotPart::Left_Leg)->pictureName(), "R_1_Lighting_Leg.png");
    EXPECT_EQ(part(one, RobotPart::Right_Leg)->pictureName(), "R_1_Lighting_Leg.png");
    EXPECT_EQ(part(one, RobotPart::Left_Hand)->pictureName(), "R_1_Lighting_Hand.png");
    // Which parts have a lighting picture differs by model: model 1 has a plain face and a lit
    // door, model 2 a lit face and a plain door. A name therefore cannot be derived from the part
    // alone.
    EXPECT_EQ(part(one, RobotPart::Face)->pictureName(), "R_1_Face.png");
    EXPECT_EQ(part(one, RobotPart::Left_Eye)->pictureName(), "R_1_Lighting_Eye.png");
    EXPECT_EQ(part(one, RobotPart::Cloes_Dor)->pictureName(), "R_1_Lighting_Cloes_Dor.png");
    const RobotSprites& two = repaired(2)->sprites();
    EXPECT_EQ(part(two, RobotPart::Body)->pictureName(), "R_2_Lighting_Body.png");
    EXPECT_EQ(part(two, RobotPart::Face)->pictureName(), "R_2_Lighting_Face.png");
    // Model 2 parks this door on the repaired robot, yet the sprite still gets its model's
    // picture.
    EXPECT_EQ(part(two, RobotPart::Cloes_Dor)->pictureName(), "R_2_Cloes_Dor.png");
    EXPECT_EQ(part(two, RobotPart::Left_Eye)->pictureName(), "R_2_Lighting_Left_Eye.png");
    EXPECT_EQ(part(two, RobotPart::Right_Eye)->pictureName(), "R_2_Lighting_Right_Eye.png");
    EXPECT_EQ(part(two, RobotPart::Left_Ear)->pictureName(), "R_2_Left_Ear.png");
    const RobotSprites& four = repaired(4)->sprites();
    EXPECT_EQ(part(four, RobotPart::Right_Hand)->pictureName(), "R_4_Lighting_Hand.png");
    EXPECT_EQ(part(four, RobotPart::Face_Up_Light)->pictureName(), "R_4_Lighting_Face_Up_Light.png");
    EXPECT_EQ(part(four, RobotPart::Left_Leg)->pictureName(), "R_4_Left_Leg.png");
    const RobotSprites& five = repaired(5)->sprites();
    EXPECT_EQ(part(five, RobotPart::Lips)->pictureName(), "R_5_Lighting_Lips.png");
    EXPECT_EQ(part(five, RobotPart::Right_Ear)->pictureName(), "R_5_Lighting_Right_Ear.png");
}

TEST_F(RobotFigureTest, OnAWindowWhoseFactorsDifferTheEyesKeepTheirShapeAndTheRestStretches) {
    startGame();
    Director::instance().setDesignResolution(768, 1280, engine::ResolutionPolicy::ExactFit);
    // The height factor is 1280 / 1024 = 1.25 and the width factor is 1, so the eyes are expected
    // at (1 + 1.25) / 2 = 1.125 both ways, while the body is 1 wide and 1.25 high.
    const float sy = 1280.0f / 1024.0f, mean = (1 + sy) / 2;
    const RobotSprites& s = repaired(5)->sprites();
    EXPECT_FLOAT_EQ(part(s, RobotPart::Body)->getScaleX(), 1);
    EXPECT_FLOAT_EQ(part(s, RobotPart::Body)->getScaleY(), sy);
    for (RobotPart eye : {RobotPart::Left_Eye, RobotPart::Right_Eye}) {
        EXPECT_FLOAT_EQ(part(s, eye)->getScaleX(), mean);
        EXPECT_FLOAT_EQ(part(s, eye)->getScaleY(), mean);
    }
    // Places stretch with the height factor too: 514 * 1.25 = 642.5, while x stays at 361.
    EXPECT_TRUE(near(part(s, RobotPart::Body)->getPosition(), 361, 514 * sy, 0.05f));
}

TEST_F(RobotFigureTest, TheRepairedRobotReadsTheModelOnlyWhileItIsMade) {
    startGame();
    Robot_Battery_View_Layer* robot = repaired(3);
    Car_Selection = 1;
    // The robot has no parent here, so the test holds its own reference while frames are stepped,
    // and gives it back at the end.
    robot->retain();
    game().step(2);
    EXPECT_EQ(robot->sprites()[RobotPart::Body]->pictureName(), "R_3_Body.png");
    EXPECT_TRUE(near(robot->sprites()[RobotPart::Body]->getPosition(), 377, 618));
    robot->release();
}

TEST_F(RobotFigureTest, AModelOutsideOneToFiveLeavesEverySpriteParkedAndBuildsNoGear) {
    startGame();
    // The values just below and just above the valid range.
    for (int model : {0, 6}) {
        SCOPED_TRACE(model);
        Robot_Battery_View_Layer* lit = repaired(model);
        EXPECT_EQ(lit->getChildrenCount(), 19u);
        for (Node* c : lit->getChildren()) EXPECT_TRUE(parked(c));
        Robot_Battery_View_Character* dark = broken(model, 1);
        EXPECT_EQ(dark->gears(), 0);
        EXPECT_TRUE(dark->sprites().gears.empty());
        EXPECT_EQ(dark->getChildrenCount(), 21u);  // the parts, the view box and the battery box
        for (Node* c : dark->getChildren()) EXPECT_TRUE(parked(c));
    }
}

// ---------------------------------------------------------------- the broken robot

TEST_F(RobotFigureTest, TheBrokenRobotBuildsTheLookOfItsFaultOnceItIsLoaded) {
    startGame();
    // Faults 0 and 5 lie on either side of the four looks: loading them builds no children, but
    // the figure stays visible.
    for (int fault : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE("fault " + std::to_string(fault));
        Car_Selection = 2;
        TOY_RANDOM_DIGIT = fault;
        const size_t mark = game().traceMark();
        Robot_Battery_View_Character* figure = Robot_Battery_View_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getChildrenCount(), 0u);
        // Checked before RandomLoad, so the call to Java is pinned to the creation of the figure
        // and not to its loading.
        EXPECT_EQ(javaCalls("mainScreenFalse", mark).size(), 1u);
        figure->RandomLoad();
        const std::vector<std::string> logs = gameLogs(mark);
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs.front(), "TOY_RANDOM_DIGIT=" + std::to_string(fault));
        // The leg, ear and dent looks name the model once, before their first sprite.
        EXPECT_EQ(countOf(logs, "Car_Selection=2"), fault >= 2 && fault <= 4 ? 1u : 0u);
        // Indexed by fault, for model 2. Fault 1 has 19 parts, the view box, 7 gears and the
        // battery box, 28 in all; fault 4 has 19 parts, 8 dents and 8 hands, 35 in all. Another
        // model would change the gear count.
        const size_t children[] = {0, 19 + 1 + 7 + 1, 19, 19, 19 + 16, 0};
        EXPECT_EQ(figure->getChildrenCount(), children[fault]);
        EXPECT_TRUE(figure->isVisible());
    }
}

TEST_F(RobotFigureTest, TheLegAndDentLooksAreTheWholeLitRobotAndTheEarLookLacksItsLeftEar) {
    startGame();
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        Robot_Battery_View_Layer* whole = repaired(model);
        Robot_Battery_View_Character* leg = broken(model, 2);
        seen::expectDrawn(seen::drawn(leg), litRobot(model), "the robot with the broken leg");
        expectSameRobot(leg, leg->sprites(), whole, whole->sprites());
        Robot_Battery_View_Character* dents = broken(model, 4);
        seen::expectDrawn(seen::drawn(dents), litRobot(model), "the dented robot");
        // The dented figure has to come first, since expectSameRobot cuts off the extra children
        // of its first robot only.
        expectSameRobot(dents, dents->sprites(), whole, whole->sprites());
        EXPECT_EQ(stack(dents, dents->sprites()), kLitStacks[model - 1]);
        Robot_Battery_View_Character* ear = broken(model, 3);
        seen::expectDrawn(seen::drawn(ear), litRobot(model, {"Left_Ear"}), "the robot without its left ear");
        const RobotSprites& e = ear->sprites();
        EXPECT_TRUE(parked(e[RobotPart::Left_Ear]));
        // The ear is parked rather than left out: it is still a child with its model's picture,
        // which keeps the child count at 19.
        EXPECT_EQ(e[RobotPart::Left_Ear]->getParent(), ear);
        EXPECT_EQ(e[RobotPart::Left_Ear]->pictureName(), whole->sprites()[RobotPart::Left_Ear]->pictureName());
        EXPECT_TRUE(near(e[RobotPart::Right_Ear]->getPosition(), whole->sprites()[RobotPart::Right_Ear]->getPosition().x,
                         whole->sprites()[RobotPart::Right_Ear]->getPosition().y));
        // A copy of the model's own parked set, to which the ear is added, because the ear look
        // parks whatever the repaired robot parks as well.
        std::set<std::string> expected = kParked[model - 1];
        expected.insert("Left_Ear");
        EXPECT_EQ(parkedParts(e), expected);
    }
}

TEST_F(RobotFigureTest, TheDentLookHoldsEveryDentAndHandOffTheBoardAboveTheRobot) {
    startGame();
    Robot_Battery_View_Character* figure = broken(4, 4);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        QIRImage* dent = figure->dent(n);
        QIRImage* hand = figure->dentHand(n);
        ASSERT_TRUE(dent && hand);
        EXPECT_EQ(dent->pictureName(), "R_4_Dant_" + std::to_string(n) + ".png");
        EXPECT_EQ(hand->pictureName(), "Indicator_SD.png");
        EXPECT_EQ(dent->getLocalZOrder(), 100);
        EXPECT_EQ(hand->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(hand->getScaleX(), 0.7f);
        // No dent is chosen before the build, so none shows and no hand bobs.
        EXPECT_TRUE(parked(dent));
        EXPECT_TRUE(parked(hand));
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    }
    // Every dent above every hand, every hand above the robot; a higher number above a lower.
    const std::vector<Node*> drawn = figure->sortedChildren();
    // The draw order runs from bottom to top. Of the 35 children the robot takes 0 to 18, the
    // hands 19 to 26 and the dents 27 to 34, so dent 1 is eighth from the end and hand 1
    // sixteenth. Within one z value the order rests on dents and hands being made in number order.
    EXPECT_EQ(drawn.back(), figure->dent(8));
    EXPECT_EQ(drawn[drawn.size() - 8], figure->dent(1));
    EXPECT_EQ(drawn[drawn.size() - 9], figure->dentHand(8));
    EXPECT_EQ(drawn[drawn.size() - 16], figure->dentHand(1));
}

TEST_F(RobotFigureTest, TheBatteryLookIsTheDarkRobotWithItsCompartmentUnderTheShutDoor) {
    startGame();
    const int gears[] = {8, 7, 13, 15, 13};
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        Robot_Battery_View_Character* figure = broken(model, 1);
        seen::expectDrawn(seen::drawn(figure), darkRobot(model), "the robot with the flat battery");
        const RobotSprites& s = figure->sprites();
        const std::string m = std::to_string(model);
        EXPECT_EQ(figure->gears(), gears[model - 1]);
        // Stops the test on a wrong count before the loop below reads the gears. Their pictures
        // are numbered from 1, so index 0 is Gear_1.
        ASSERT_EQ(s.gears.size(), static_cast<size_t>(gears[model - 1]));
        for (size_t g = 0; g < s.gears.size(); ++g)
            EXPECT_EQ(s.gears[g]->pictureName(), "R_" + m + "_Gear_" + std::to_string(g + 1) + ".png");
        EXPECT_EQ(s.viewBox->pictureName(), "R_" + m + "_Bettry_View_Box.png");
        EXPECT_EQ(s.batteryBox->pictureName(), "R_" + m + "_Bettry_Box.png");
        // This look has the shut door alone; no open door is made for it.
        EXPECT_EQ(s.openDoor, nullptr);
        EXPECT_EQ(s[RobotPart::Cloes_Dor]->getLocalZOrder(), 21);
        // Every part in its plain picture.
        for (size_t p = 0; p < RobotSprites::kParts; ++p)
            EXPECT_EQ(s.parts[p]->pictureName().find("Lighting"), std::string::npos) << kPartNames[p];
        EXPECT_EQ(stack(figure, s), kBatteryStacks[model - 1]);
    }
    // The door shuts over the compartment where the model's body keeps it.
    EXPECT_TRUE(near(broken(2, 1)->sprites()[RobotPart::Cloes_Dor]->getPosition(), 381, 430));
    // Models 2 and 4 have their doors lower than model 1's. Model 2 is the telling case: its
    // repaired robot parks the door, but here the door has to be in place over the compartment.
    EXPECT_TRUE(near(broken(4, 1)->sprites()[RobotPart::Cloes_Dor]->getPosition(), 369, 478));
    EXPECT_TRUE(near(broken(1, 1)->sprites()[RobotPart::Cloes_Dor]->getPosition(), 394, 600));
    EXPECT_EQ(broken(2, 1)->sprites()[RobotPart::Left_Eye]->pictureName(), "R_2_Left_Eye.png");
    EXPECT_EQ(broken(3, 1)->sprites()[RobotPart::Right_Eye]->pictureName(), "R_3_Eye.png");
}

// ---------------------------------------------------------------- through the counter

struct CounterVisit {
    uint64_t seed;  // brings the robot of this model with this fault, the robot alone in the shop
    // The value expected in TOY_RANDOM_DIGIT: 1 is the battery, 2 the leg, 3 the ear and 4 the
    // dents. It also picks the helper that plays the repair.
    int fault;
    int model;
    const char* scene;
};

TEST_F(RobotFigureTest, ARobotVisitRunsFromTheCounterThroughItsRepairAndBack) {
    // Five visits cover the five models once each and the four faults, with the battery played
    // twice, on models 1 and 5. The seeds depend on the order in which the game draws its random
    // numbers; if that changes, the ASSERTs on fault and model below stop the test before the
    // wrong repair is played.
    const CounterVisit visits[] = {{18, 1, 1, "Robot_Battery_View_H"}, {14, 2, 2, "Robot_Leg_View_H"},
                                   {53, 3, 3, "Robot_Ear_View_H"},    {1, 4, 4, "Robot_DentView_H"},
                                   {15, 1, 5, "Robot_Battery_View_H"}};
    const VisitsOnlyOf robotsOnly({Coustom::kRobot});
    for (const CounterVisit& v : visits) {
        SCOPED_TRACE(v.scene + std::string(" model ") + std::to_string(v.model));
        // The hook below appends to this list, so it is emptied for each visit; otherwise the
        // count of one expected after the repair would include earlier visits.
        backCutSeen_.clear();
        host::Driver& d = startAtCounter(v.seed);
        // Samples BACK_CUT after each tick and notes the time whenever it is 100. The later check
        // for exactly one entry therefore also fails if the value stays at 100 over two ticks.
        d.setAfterTick([this] {
            if (BACK_CUT == 100) backCutSeen_.push_back(driver_->time());
        });
        ASSERT_EQ(d.runningSceneName(), "Coustom");
        ASSERT_EQ(TOY_RANDOM_DIGIT, v.fault);
        ASSERT_EQ(Car_Selection, v.model);
        ASSERT_NE(robotcharacter, nullptr);
        ASSERT_NE(robotlayer, nullptr);
        // Kept in locals so that, once the repair is over, the test can tell that robotlayer is
        // still the same object and that these two figures have swapped visibility.
        Robot_Battery_View_Character* broken = robotcharacter;
        Robot_Battery_View_Layer* repaired = robotlayer;
        // The broken robot has slid onto the counter in the look of its fault; the repaired one
        // waits hidden in the same place.
        EXPECT_TRUE(near(broken->getPosition(), -100, -180));
        EXPECT_FLOAT_EQ(broken->getScale(), 0.4f);
        EXPECT_EQ(broken->getLocalZOrder(), 20);
        EXPECT_TRUE(broken->isVisible());
        EXPECT_FALSE(repaired->isVisible());
        EXPECT_TRUE(near(repaired->getPosition(), -100, -180));
        EXPECT_FLOAT_EQ(repaired->getScale(), 0.4f);
        EXPECT_EQ(repaired->sprites()[RobotPart::Body]->pictureName(),
                  v.model == 2 ? "R_2_Lighting_Body.png" : "R_" + std::to_string(v.model) + "_Body.png");
        // Gears belong to the battery look: the visits with fault 1 expect the count of their
        // model, 8 for model 1 and 13 for model 5, and the others expect none.
        EXPECT_EQ(broken->gears(), v.fault == 1 ? Robot_Body::gearCount(v.model) : 0);
        // No model parks its left ear by itself, so a parked one here can come only from the ear
        // fault.
        EXPECT_EQ(parked(broken->sprites()[RobotPart::Left_Ear]), v.fault == 3);

        // Taken before the tap, so the search for the scene's pop and the log check cover this one
        // repair from its start.
        size_t mark = d.traceMark();
        d.tap(274, 303);
        d.wait(1.1);
        ASSERT_EQ(d.runningSceneName(), v.scene);
        if (v.fault == 1) playBattery();
        if (v.fault == 2) playLeg(top<Robot_Leg_View_H>());
        if (v.fault == 3) playEar(top<Robot_Ear_View_H>());
        if (v.fault == 4) knockAll(top<Robot_DentView_H>());
        // Waits up to 15 s for the repair scene to ask for its own pop. The two steps after it
        // give the counter time to run again and take the flag, which is then expected to be 0.
        ASSERT_TRUE(runUntil([&] { return popAt(mark) > 0; }, 15));
        d.step(2);
        EXPECT_EQ(backCutSeen_.size(), 1u);
        EXPECT_EQ(d.runningSceneName(), "Coustom");
        EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took it
        EXPECT_EQ(robotlayer, repaired);
        EXPECT_TRUE(repaired->isVisible());
        EXPECT_FALSE(broken->isVisible());
        const std::vector<std::string> logs = gameLogs(mark);
        EXPECT_EQ(countOf(logs, "RANDOM TOY 11  TOY_RANDOM_DIGIT " + std::to_string(v.fault)), 1u);
        // The customer comes back for it and takes it away to the left.
        d.wait(9.2);
        // From (-100, -180) the robot has moved 500 to the left and 40 down.
        EXPECT_TRUE(near(repaired->getPosition(), -600, -220))
            << "the repaired robot at (" << repaired->getPositionX() << ", " << repaired->getPositionY() << ")";
        EXPECT_FALSE(broken->isVisible());
    }
}

}  // namespace

// The robot's battery change played through the driver: the door tapped open, the battery dragged
// into its compartment, the light-up with its gears, blinking parts and sparks, the close-door
// hint, the closing tap and the frame's finish; the misses and the hints.
#include "LevelScreen.h"
#include "Robot_Battery_View_H.h"
#include "engine/director.h"
#include "engine/particle.h"
#include "robot_fixture.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using namespace robot_test;

namespace {

// The parts that blink between their plain and their lit pictures once the new battery is in, in
// the order they start, by model.
const std::vector<std::string> kBlinking[5] = {
    {"Left_Ear", "Right_Ear", "Lips", "Face_Up_Light", "Left_Eye", "Right_Eye", "Left_Hand", "Right_Hand", "Left_Leg",
     "Right_Leg"},
    {"Face", "Body", "Left_Eye", "Right_Eye"},
    {"Cloes_Dor", "Left_Ear", "Right_Ear", "Right_Eye", "Lips"},
    {"Cloes_Dor", "Face_Up_Light", "Right_Eye", "Left_Hand", "Right_Hand"},
    {"Cloes_Dor", "Left_Ear", "Right_Ear", "Lips", "Face_Up_Light", "Left_Eye", "Right_Eye"},
};

// The battery scene's room and its pad, back to front.
const std::vector<seen::Row> kBatteryRoom = {{"Wall.png", 384, 512, 0},
                                             {"robot_cupboard.png", 78, 639, 0},
                                             {"Pannel.png", 384, 145, 0},
                                             {"Shelf_Heer.png", 635, 909, 0},
                                             {"blank_button.png", 384, 70, 0}};

class RobotBatteryTest : public RobotTest {
protected:
    Robot_Battery_View_H* openBattery(int model) {
        open(&Robot_Battery_View_H::scene, model);
        Robot_Battery_View_H* scene = top<Robot_Battery_View_H>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // What the container layer draws of the robot: the dark robot with the new battery on its pad
    // (z 20, 0.8 of its size) among its pictures.
    static std::vector<seen::Row> robotWithBattery(int model) {
        std::vector<seen::Row> rows = darkRobot(model);
        seen::Row battery{withModel("R_%d_Bettry.png", model), 383, 81, 20, false, 0.8f, 0.8f};
        auto at = std::find_if(rows.begin(), rows.end(), [](const seen::Row& r) { return r.z > 20; });
        rows.insert(at, battery);
        return rows;
    }
};

// ---------------------------------------------------------------- the whole change

TEST_F(RobotBatteryTest, TheBatteryChangeOfEveryModelRunsThroughItsStepsToTheFinish) {
    const size_t gears[] = {8, 7, 13, 15, 13};
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        backCutSeen_.clear();
        Robot_Battery_View_H* scene = openBattery(model);
        ASSERT_NE(scene, nullptr);
        host::Driver& d = game();
        const RobotSprites& s = scene->sprites();
        EXPECT_EQ(I5_Height, 0);
        EXPECT_EQ(scene->stepValue(), 0);
        ASSERT_EQ(s.gears.size(), gears[model - 1]);
        EXPECT_EQ(scene->gears(), static_cast<int>(gears[model - 1]));
        EXPECT_NEAR(playedAt("Change the battery now.m4a"), openedAt_ + 0.5, 2 * kTick + kTraceRounding);
        // The dark robot with its door shut, the battery on its pad below it.
        seen::expectDrawn(seen::drawn(scene->containerLayer()), robotWithBattery(model), "the robot with its door shut");
        seen::expectDrawn(seen::drawn(scene, [](const std::string& p) { return p != "Indicator_SD.png"; }), kBatteryRoom,
                          "the battery scene");

        // The door opens on a tap; the battery's slot shows where the battery box is.
        size_t mark = d.traceMark();
        tapDoor();
        EXPECT_EQ(scene->stepValue(), 1);
        EXPECT_EQ(played(mark), std::vector<std::string>{"Shutter close.m4a"});
        EXPECT_TRUE(s.openDoor->isVisible());
        EXPECT_FALSE(s[RobotPart::Cloes_Dor]->isVisible());
        EXPECT_EQ(s[RobotPart::Lag_Up_Part]->isVisible(), model != 3);
        const Placed& open = kCompartments[model - 1].openDoor;
        const std::vector<seen::Row> opened = seen::drawn(scene->containerLayer(), [](const std::string& p) {
            return p.find("_Open_Dor.png") != std::string::npos;
        });
        seen::expectDrawn(opened, {{withModel("R_%d_Open_Dor.png", model), open.x, open.y, open.z}}, "the open door");

        // The battery goes in on the move that meets the slot, not on the lift.
        mark = d.traceMark();
        d.down(383, 81);
        d.step();
        EXPECT_EQ(scene->stepValue(), 2);
        EXPECT_EQ(played(mark), std::vector<std::string>{"Button.m4a"});
        const Vec2 slot = batteryBoxOf(model);
        d.move(slot.x, slot.y);
        d.step();
        const double dropped = d.time();
        EXPECT_EQ(scene->stepValue(), 3);
        EXPECT_EQ(countOf(played(mark), "Battery.m4a"), 1u);
        EXPECT_NEAR(scene->pad()->getPositionY(), -70, 0.01f);
        d.up(slot.x, slot.y);
        d.step();
        EXPECT_EQ(scene->stepValue(), 3);

        // 0.5 s after the drop the robot lights up: gears turn, parts blink, the spark fires.
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 0.6));
        const double litAt = d.time();
        EXPECT_NEAR(litAt - dropped, 0.5, 2 * kTick);
        EXPECT_FLOAT_EQ(scene->battery()->getScaleX(), 1);
        EXPECT_FLOAT_EQ(scene->battery()->getAnchorPoint().x, 0.1f);
        EXPECT_TRUE(scene->spark()->isActive());
        EXPECT_EQ(countOf(played(mark), "Spark.m4a"), 1u);
        const Vec2& lit = kDoorWhenLit[model - 1];
        EXPECT_TRUE(near(scene->door()->getPosition(), lit.x, lit.y));
        // Each blinking part: its lit picture at once, then plain and lit by turns, 0.2 s each;
        // every other part keeps its plain picture. The gears turn 90 degrees every 0.5 s, the
        // first five clockwise, the rest the other way.
        const std::vector<std::string>& blinking = kBlinking[model - 1];
        const float gear1 = s.gears[0]->getRotation(), gear6 = s.gears[5]->getRotation();
        for (const auto& [at, litNow] : std::vector<std::pair<double, bool>>{{0.1, false}, {0.3, true}, {0.5, false}, {0.7, true}}) {
            while (d.time() + kTick / 2 < litAt + at) d.step();
            for (int p = 0; p < 19; ++p) {
                const bool blinks = std::count(blinking.begin(), blinking.end(), kPartNames[p]) > 0;
                EXPECT_EQ(s.parts[static_cast<size_t>(p)]->pictureName(), partPicture(p, model, blinks && litNow))
                    << kPartNames[p] << " " << at << " s after the light-up";
            }
            const float turned = static_cast<float>(at / 0.5 * 90);
            for (size_t g = 0; g < s.gears.size(); ++g)
                EXPECT_NEAR(s.gears[g]->getRotation() - (g < 5 ? gear1 : gear6), g < 5 ? turned : -turned, 1.6f)
                    << "gear " << g + 1 << " " << at << " s after the light-up";
        }
        // The close-door hint 2 s after the light-up; the second spark with it.
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 5; }, 2));
        EXPECT_NEAR(d.time() - litAt, 2.0, 2 * kTick);
        EXPECT_EQ(countOf(played(mark), "Spark.m4a"), 2u);
        EXPECT_TRUE(near(scene->hand()->getPosition(), lit.x + 60, lit.y));
        EXPECT_FALSE(scene->hand()->isFlippedX());

        // The closing tap shuts the door, stops the sparks and starts the finish.
        mark = d.traceMark();
        tapLitDoor();
        EXPECT_EQ(scene->stepValue(), 6) << "the door shut by the closing tap";
        EXPECT_FALSE(scene->spark()->isActive());
        EXPECT_TRUE(s[RobotPart::Cloes_Dor]->isVisible());
        EXPECT_FALSE(s.openDoor->isVisible());
        EXPECT_TRUE(s[RobotPart::Lag_Up_Part]->isVisible());
        EXPECT_TRUE(parked(scene->hand()));
        const std::vector<std::string> closing = played(mark);
        ASSERT_GE(closing.size(), 2u);
        EXPECT_EQ(closing[0], "Shutter close.m4a");
        EXPECT_EQ(closing[1], "Partical_3.m4a");
        // The gears keep turning after the door is shut.
        const float turning = s.gears[0]->getRotation();
        d.wait(0.3);
        EXPECT_NE(s.gears[0]->getRotation(), turning);
        expectFinish(mark);
        EXPECT_EQ(countOf(played(mark), "Spark.m4a"), 0u);
    }
}

TEST_F(RobotBatteryTest, TheSparkFiresWhereTheModelHasItAndKeepsFiringEveryTwoSeconds) {
    const Vec2 at[] = {{324, 552}, {301, 409}, {337, 617}, {310, 431}, {289, 489}};
    const int z[] = {200, 200, 20, 20, 200};
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        Robot_Battery_View_H* scene = openBattery(model);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(near(scene->spark()->getPosition(), 289, 489));
        EXPECT_FALSE(scene->spark()->isActive());
        tapDoor();
        const size_t mark = game().traceMark();
        dropBattery();
        EXPECT_TRUE(near(scene->spark()->getPosition(), at[model - 1].x, at[model - 1].y));
        EXPECT_EQ(scene->spark()->getLocalZOrder(), z[model - 1]);
        game().wait(6.7);  // the light-up at 0.5 s, then 2, 4 and 6 s later
        const double dropped = playedAt("Battery.m4a", mark);
        seen::expectHeard(seen::heard(game(), mark), dropped,
                          {{-kTick, "play Button.m4a"}, {0, "play Battery.m4a"}, {0.5, "play Spark.m4a"}, {2.5, "play Spark.m4a"}, {4.5, "play Spark.m4a"},
                           {6.5, "play Spark.m4a"}},
                          "the sparks", 2 * kTick + kTraceRounding);
        EXPECT_EQ(scene->stepValue(), 5);
    }
}

// ---------------------------------------------------------------- misses

TEST_F(RobotBatteryTest, TapsOutOfTurnDoNothingButLog) {
    Robot_Battery_View_H* scene = openBattery(1);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    size_t mark = d.traceMark();
    // The battery while the door is shut.
    tapAt({383, 81});
    EXPECT_EQ(scene->stepValue(), 0);
    EXPECT_TRUE(played(mark).empty());
    EXPECT_EQ(countOf(gameLogs(mark), "->applyPosition(POSX*383, POSY* 81);"), 1u);
    tapDoor();
    dropBattery();
    // The door's old place, and its new one before the hint, while the robot lights up.
    mark = d.traceMark();
    tapDoor();
    tapLitDoor();
    ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
    tapLitDoor();
    EXPECT_EQ(scene->stepValue(), 4);
    EXPECT_EQ(countOf(played(mark), "Shutter close.m4a"), 0u);
    // A second tap once shut changes nothing more.
    ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 5; }, 2.1));
    tapLitDoor();
    mark = d.traceMark();
    tapLitDoor();
    tapDoor();
    stroke({{383, 81}, batteryBoxOf(1)});
    EXPECT_EQ(scene->stepValue(), 6);
    EXPECT_EQ(played(mark), std::vector<std::string>{}) << "taps on the shut door";
}

TEST_F(RobotBatteryTest, ABatteryLetGoAwayFromTheSlotGlidesBackAndCanBeTakenAgainOnTheWay) {
    Robot_Battery_View_H* scene = openBattery(4);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    tapDoor();
    // Held without a move, then let go: it glides to where it already is.
    size_t mark = d.traceMark();
    tapAt({383, 81});
    EXPECT_EQ(played(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(scene->stepValue(), 1);
    // Let go short of the slot: back to its pad along a straight line in 0.5 s.
    stroke({{383, 81}, {600, 300}});
    EXPECT_EQ(scene->stepValue(), 1);
    seen::expectPath(d, scene->battery(), d.time(), {{0.1, 556.6f, 256.2f}, {0.2, 513.2f, 212.4f}}, "the battery let go", 0.6f);
    // Taken again on the way, it stays with the finger.
    const Vec2 on = scene->battery()->getPosition();
    d.down(on.x, on.y);
    d.step();
    EXPECT_EQ(scene->stepValue(), 2);
    d.move(500, 200);
    d.step();
    d.wait(0.5);
    EXPECT_TRUE(near(scene->battery()->getPosition(), 500, 200));
    d.up(500, 200);
    d.wait(0.6);
    EXPECT_TRUE(near(scene->battery()->getPosition(), 383, 81));
    EXPECT_EQ(scene->stepValue(), 1);
    // And it still goes in.
    dropBattery();
    EXPECT_EQ(scene->stepValue(), 3);
}

TEST_F(RobotBatteryTest, ACancelledDragIsALift) {
    Robot_Battery_View_H* scene = openBattery(2);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    tapDoor();
    d.down(383, 81);
    d.step();
    d.move(600, 300);
    d.step();
    d.cancel();
    d.step();
    EXPECT_EQ(scene->stepValue(), 1);
    d.wait(0.6);
    EXPECT_TRUE(near(scene->battery()->getPosition(), 383, 81));
}

// ---------------------------------------------------------------- the pointing hand

TEST_F(RobotBatteryTest, TheHandSwingsBesideTheDoorThenShowsTheWayFromThePadToTheSlot) {
    const Vec2 start[] = {{223, 594}, {154, 455}, {225, 620}, {196, 481}, {190, 514}};
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        Robot_Battery_View_H* scene = openBattery(model);
        ASSERT_NE(scene, nullptr);
        QIRImage* hand = scene->hand();
        EXPECT_TRUE(hand->isFlippedX());
        EXPECT_EQ(hand->getLocalZOrder(), 12);
        // Model 2's swings 10 away from the door and back; the others' 10 towards it.
        const Vec2& a = start[model - 1];
        ASSERT_TRUE(runUntil([&] { return near(hand->getPosition(), a.x, a.y, 0.6f); }, 1.1));
        game().wait(0.5);
        const float out = model == 2 ? a.x - 10 : a.x + 10;
        EXPECT_TRUE(near(hand->getPosition(), out, a.y, 0.6f)) << hand->getPositionX();
        // Once the door is open: from 80 above the pad, turned, upright to 100 left of the slot.
        tapDoor();
        const Vec2 slot = batteryBoxOf(model);
        EXPECT_FLOAT_EQ(hand->getRotation(), 0);
        const double tapped = game().time();
        ASSERT_TRUE(runUntil([&] { return near(hand->getPosition(), 384, 150, 15); }, 0.7));
        EXPECT_NEAR(game().time() - tapped, 0.5, 2 * kTick);
        EXPECT_GT(hand->getRotation(), 80);
        // Half way along its slide it is half way turned back.
        const double jumped = game().time();
        seen::expectPath(game(), hand, jumped, {{0.5, (384 + slot.x - 100) / 2, (150 + slot.y) / 2}}, "the battery hint", 2);
        EXPECT_NEAR(hand->getRotation(), 45, 2);
        game().wait(0.5);
        EXPECT_TRUE(near(hand->getPosition(), slot.x - 100, slot.y, 1));
        EXPECT_NEAR(hand->getRotation(), 0, 1);
        EXPECT_TRUE(hand->isFlippedX());
    }
}

}  // namespace

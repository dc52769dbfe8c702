// The robot's battery change played through the driver: the door tapped open, the battery dragged
// into its compartment, the light-up with its gears, blinking parts and sparks, the close-door
// hint, the closing tap and the frame's finish; the misses, the hints and the way out.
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

// Where the door's target lies beside the open door once the robot is lit, by model.
const Vec2 kDoorWhenLit[] = {{636, 588}, {703, 439}, {631, 608}, {580, 475}, {582, 516}};

class RobotBatteryTest : public RobotTest {
protected:
    Robot_Battery_View_H* openBattery(int model) {
        open(&Robot_Battery_View_H::scene, model);
        Robot_Battery_View_H* scene = top<Robot_Battery_View_H>();
        EXPECT_NE(scene, nullptr);
        return scene;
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
        EXPECT_FALSE(s.openDoor->isVisible());
        EXPECT_TRUE(s[RobotPart::Cloes_Dor]->isVisible());

        // The door opens on a tap; the battery's slot shows where the battery box is.
        size_t mark = d.traceMark();
        tapDoor(scene);
        EXPECT_EQ(scene->stepValue(), 1);
        EXPECT_EQ(played(mark), std::vector<std::string>{"Shutter close.m4a"});
        EXPECT_TRUE(s.openDoor->isVisible());
        EXPECT_FALSE(s[RobotPart::Cloes_Dor]->isVisible());
        EXPECT_EQ(s[RobotPart::Lag_Up_Part]->isVisible(), model != 3);
        EXPECT_TRUE(parked(scene->door()));
        EXPECT_TRUE(near(scene->slotMarker()->getPosition(), s.batteryBox->getPosition().x, s.batteryBox->getPosition().y));

        // The battery goes in on the move that meets the slot, not on the lift.
        mark = d.traceMark();
        d.down(383, 81);
        d.step();
        EXPECT_EQ(scene->stepValue(), 2);
        EXPECT_EQ(played(mark), std::vector<std::string>{"Button.m4a"});
        const Vec2 slot = onBoard(scene->slotMarker());
        d.move(slot.x, slot.y);
        d.step();
        EXPECT_EQ(scene->stepValue(), 3);
        EXPECT_EQ(countOf(played(mark), "Battery.m4a"), 1u);
        EXPECT_TRUE(parked(scene->slotMarker()));
        EXPECT_NEAR(scene->pad()->getPositionY(), -70, 0.01f);
        d.up(slot.x, slot.y);
        d.step();
        EXPECT_EQ(scene->stepValue(), 3);

        // 0.5 s after the drop the robot lights up: gears turn, parts blink, the spark fires.
        const float gear1 = s.gears[0]->getRotation(), gear6 = s.gears[5]->getRotation();
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 0.6));
        const double litAt = d.time();
        EXPECT_NEAR(litAt - playedAt("Battery.m4a", mark), 0.5, 2 * kTick + kTraceRounding);
        EXPECT_FLOAT_EQ(scene->battery()->getScaleX(), 1);
        EXPECT_FLOAT_EQ(scene->battery()->getAnchorPoint().x, 0.1f);
        EXPECT_TRUE(scene->spark()->isActive());
        EXPECT_EQ(countOf(played(mark), "Spark.m4a"), 1u);
        const Vec2& lit = kDoorWhenLit[model - 1];
        EXPECT_TRUE(near(scene->door()->getPosition(), lit.x, lit.y));
        d.wait(0.25);
        // 180 degrees a second, the first five clockwise, the rest anticlockwise.
        EXPECT_NEAR(s.gears[0]->getRotation() - gear1, 45, 4);
        EXPECT_NEAR(s.gears[4]->getRotation() - gear1, 45, 4);
        EXPECT_NEAR(s.gears[5]->getRotation() - gear6, -45, 4);
        EXPECT_NEAR(s.gears.back()->getRotation() - gear6, -45, 4);
        for (RobotPart p : Robot_Body::blinkingParts(model)) {
            // The plain picture for 0.2 s from the light-up, then the lit one.
            EXPECT_EQ(s[p]->pictureName(), Robot_Body::litPicture(p, model)) << static_cast<int>(p);
        }
        // The close-door hint 2 s after the light-up; the second spark with it.
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 5; }, 2));
        EXPECT_NEAR(d.time() - litAt, 2.0, 2 * kTick);
        EXPECT_EQ(countOf(played(mark), "Spark.m4a"), 2u);
        EXPECT_TRUE(near(scene->hand()->getPosition(), lit.x + 60, lit.y));
        EXPECT_FALSE(scene->hand()->isFlippedX());

        // The closing tap shuts the door, stops the sparks and starts the finish.
        mark = d.traceMark();
        tapDoor(scene);
        EXPECT_EQ(scene->stepValue(), 6);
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
        tapDoor(scene);
        const size_t mark = game().traceMark();
        dropBattery(scene);
        EXPECT_TRUE(near(scene->spark()->getPosition(), at[model - 1].x, at[model - 1].y));
        EXPECT_EQ(scene->spark()->getLocalZOrder(), z[model - 1]);
        game().wait(6.7);  // the light-up at 0.5 s, then 2, 4 and 6 s later
        EXPECT_EQ(countOf(played(mark), "Spark.m4a"), 4u);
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
    const Vec2 door = onBoard(scene->door());
    tapDoor(scene);
    dropBattery(scene);
    // The door's old place, and its new one before the hint, while the robot lights up.
    mark = d.traceMark();
    tapAt(door);
    tapAt(kDoorWhenLit[0]);
    ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
    tapAt(kDoorWhenLit[0]);
    EXPECT_EQ(scene->stepValue(), 4);
    EXPECT_EQ(countOf(played(mark), "Shutter close.m4a"), 0u);
    // A second tap once shut changes nothing more.
    ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 5; }, 2.1));
    tapDoor(scene);
    mark = d.traceMark();
    tapAt(kDoorWhenLit[0]);
    EXPECT_EQ(scene->stepValue(), 6);
    EXPECT_TRUE(played(mark).empty());
}

TEST_F(RobotBatteryTest, ABatteryLetGoAwayFromTheSlotGlidesBackAndCanBeTakenAgainOnTheWay) {
    Robot_Battery_View_H* scene = openBattery(4);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    tapDoor(scene);
    // Held without a move, then let go: it glides to where it already is.
    size_t mark = d.traceMark();
    tapAt({383, 81});
    EXPECT_EQ(played(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(scene->stepValue(), 1);
    // Let go short of the slot: back to its pad in 0.5 s.
    stroke({{383, 81}, {600, 300}});
    EXPECT_EQ(scene->stepValue(), 1);
    EXPECT_TRUE(near(scene->battery()->getPosition(), 600, 300, 10));
    d.wait(0.2);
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
    dropBattery(scene);
    EXPECT_EQ(scene->stepValue(), 3);
}

TEST_F(RobotBatteryTest, ACancelledDragIsALift) {
    Robot_Battery_View_H* scene = openBattery(2);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    tapDoor(scene);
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
        tapDoor(scene);
        const Vec2 slot = scene->slotMarker()->getPosition();
        EXPECT_FLOAT_EQ(hand->getRotation(), 0);
        const double tapped = game().time();
        ASSERT_TRUE(runUntil([&] { return near(hand->getPosition(), 384, 150, 15); }, 0.7));
        EXPECT_NEAR(game().time() - tapped, 0.5, 2 * kTick);
        EXPECT_GT(hand->getRotation(), 80);
        game().wait(1.0);
        EXPECT_TRUE(near(hand->getPosition(), slot.x - 100, slot.y, 1));
        EXPECT_NEAR(hand->getRotation(), 0, 1);
        EXPECT_TRUE(hand->isFlippedX());
    }
}

// ---------------------------------------------------------------- the way out

TEST_F(RobotBatteryTest, TheBackKeyLeavesForOneChooserAndTellsTheCounterNothing) {
    for (double after : {0.2, 3.0}) {
        SCOPED_TRACE(after);
        Robot_Battery_View_H* scene = openBattery(3);
        ASSERT_NE(scene, nullptr);
        if (after > 1) playBattery(scene);  // in the celebration
        game().wait(after > 1 ? 1.0 : after);
        const size_t mark = game().traceMark();
        game().key(6);
        expectOneChooser(game(), mark);
        EXPECT_EQ(popAt(mark), -1);
    }
}

}  // namespace

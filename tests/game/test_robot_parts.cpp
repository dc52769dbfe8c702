// The robot's ear replacement and two-pass leg and foot replacement played through the driver:
// each part dragged from its button onto the robot, the screwdriver onto the fitted part, the
// magnified screw close-up with its two screws placed and driven, the hand's hints, the misses,
// the touches that find the close-up shut, and the way out.
#include <cmath>

#include "Robot_Ear_View_H.h"
#include "Robot_Leg_View_H.h"
#include "engine/director.h"
#include "engine/particle.h"
#include "robot_fixture.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using namespace robot_test;

namespace {

// The workshop of the part scenes, back to front.
const std::vector<seen::Row> kRoom = {{"Wall.png", 384, 512, 0},
                                      {"robot_cupboard.png", 78, 639, 0},
                                      {"Pannel.png", 384, 145, 0},
                                      {"Shelf_Heer.png", 635, 909, 0}};
std::vector<seen::Row> joinedRows(std::vector<seen::Row> a, const std::vector<seen::Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<seen::Row> sceneRows(const Node* scene) {
    return seen::drawn(scene, [](const std::string& p) { return p != "Indicator_SD.png"; });
}

class RobotPartsTest : public RobotTest {
protected:
    template <class Scene>
    Scene* openScene(int model) {
        open(&Scene::scene, model);
        Scene* scene = top<Scene>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
};


// ---------------------------------------------------------------- the ear

TEST_F(RobotPartsTest, TheEarRepairOfEveryModelRunsFromTheButtonThroughTheCloseUpToTheFinish) {
    const Vec2 sockets[] = {{300, 845}, {184, 785}, {303, 871}, {243, 841}, {188, 823}};
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        backCutSeen_.clear();
        auto* scene = openScene<Robot_Ear_View_H>(model);
        ASSERT_NE(scene, nullptr);
        host::Driver& d = game();
        const Vec2& socket = sockets[model - 1];
        QIRImage* ear = scene->sprites()[RobotPart::Left_Ear];
        EXPECT_EQ(scene->stepValue(), 0);
        EXPECT_TRUE(parked(ear));
        EXPECT_TRUE(near(scene->earTargetMarker()->getPosition(), socket.x, socket.y));
        EXPECT_EQ(scene->earButton()->pictureName(), "Robot_" + std::to_string(model) + "_Ear_Button.png");
        EXPECT_EQ(scene->earButton()->isFlippedX(), model == 5);
        EXPECT_FLOAT_EQ(scene->earButton()->getRotation(), model == 5 ? -45 : 0);
        EXPECT_NEAR(playedAt("I Guess its broken.m4a"), openedAt_ + 1.0, 2 * kTick + kTraceRounding);
        // The lit robot without its left ear; on the panel the ear's button and the screwdriver.
        seen::expectDrawn(seen::drawn(scene->containerLayer(), robotPicture), litRobot(model, {"Left_Ear"}),
                          "the robot without its left ear");
        seen::Row button{withModel("Robot_%d_Ear_Button.png", model), 261, 77, 0, model == 5};
        if (model == 5) button.rotation = -45;
        seen::expectDrawn(sceneRows(scene),
                          joinedRows(kRoom, {{"blank_button.png", 252, 70, 0},
                                             button,
                                             {"blank_button.png", 492, 70, 0},
                                             {"screwdrive-button.png", 550, 110, 12, false, 1, 1, 60}}),
                          "the ear scene");

        // Pressed, the ear shows where the button was; moved, it snaps onto its socket at once.
        size_t mark = d.traceMark();
        d.down(261, 77);
        d.step();
        EXPECT_TRUE(scene->holding(0));
        EXPECT_TRUE(near(ear->getPosition(), 261, 77));
        EXPECT_EQ(ear->getLocalZOrder(), 200);
        EXPECT_FALSE(scene->earButton()->isVisible());
        d.move(socket.x, socket.y);
        d.step();
        EXPECT_EQ(scene->stepValue(), 1);
        seen::expectHeard(seen::heard(d, mark), playedAt("Button.m4a", mark),
                          {{0, "play Button.m4a"}, {kTick, "play Ear.m4a"}, {kTick, "play You can use screw drive.m4a"}},
                          "the ear snapping on");
        EXPECT_TRUE(near(ear->getPosition(), socket.x, socket.y));
        EXPECT_EQ(ear->getLocalZOrder(), model == 2 ? 100 : -1);
        // The ear on its socket, above the shadow only (model 2: above every part).
        std::vector<seen::Row> withEar = litRobot(model, {"Left_Ear"});
        seen::Row placed = partRow("Left_Ear", model, true);
        placed.z = model == 2 ? 100 : -1;
        withEar.insert(model == 2 ? withEar.end() : withEar.begin() + 1, placed);
        seen::expectDrawn(seen::drawn(scene->containerLayer(), robotPicture), withEar, "the robot with its ear on");
        EXPECT_TRUE(scene->stepBurst()->isActive());
        EXPECT_TRUE(near(scene->stepBurst()->getPosition(), socket.x, socket.y));
        EXPECT_TRUE(parked(scene->hand()));
        d.up(socket.x, socket.y);
        d.wait(0.25);
        EXPECT_TRUE(near(scene->buttonBase(0)->getPosition(), 252, -70));
        EXPECT_TRUE(near(ear->getPosition(), socket.x, socket.y));

        // The screwdriver onto the ear opens the close-up; it rests by the ear.
        screwdriverTo({550, 110}, kEarSockets[model - 1]);
        EXPECT_EQ(scene->stepValue(), 2);
        EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), socket.x + 127, socket.y + 74));
        d.wait(0.3);
        EXPECT_FLOAT_EQ(scene->zoomLayer()->getScaleX(), 1);
        mark = d.traceMark();
        screwIn(scene);
        EXPECT_TRUE(scene->closeUp().screwDriven(0) && scene->closeUp().screwDriven(1));
        EXPECT_EQ(countOf(played(mark), "screw driver.m4a"), 2u);
        EXPECT_TRUE(loops("screw driver.m4a", mark));
        // 0.7 s after the close-up closed the tools slide away and the finish follows 0.6 s later.
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 100; }, 1));
        d.wait(0.55);
        EXPECT_TRUE(near(scene->closeUp().screwdriverPad()->getPosition(), 492, -70));
        EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), 550, -70));
        mark = d.traceMark();
        expectFinish(mark);
    }
}

TEST_F(RobotPartsTest, AnEarLetGoShortOfItsSocketGlidesAwayAndItsButtonComesBack) {
    auto* scene = openScene<Robot_Ear_View_H>(3);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    QIRImage* ear = scene->sprites()[RobotPart::Left_Ear];
    size_t mark = d.traceMark();
    // Pressed and let go without a move: it glides from the button to (247, 100) and vanishes.
    tapAt({261, 77});
    EXPECT_EQ(played(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_FALSE(scene->holding(0));
    EXPECT_TRUE(parked(scene->earButton()));
    // A second press within 0.5 s finds no button.
    tapAt({261, 77});
    EXPECT_EQ(played(mark).size(), 1u);
    d.wait(0.5);
    EXPECT_TRUE(parked(ear));
    EXPECT_FALSE(ear->isVisible());
    EXPECT_TRUE(near(scene->earButton()->getPosition(), 261, 77));
    EXPECT_TRUE(scene->earButton()->isVisible());
    EXPECT_EQ(scene->stepValue(), 0);
    // Dragged elsewhere and let go: the same, and the ear can still be fitted.
    stroke({{261, 77}, {500, 500}});
    seen::expectPath(d, ear, d.time(), {{0.25, 373.5f, 300}, {0.45, 272.3f, 140}}, "the ear let go", 0.6f);
    d.wait(0.15);
    EXPECT_TRUE(parked(ear));
    fit({261, 77}, kEarSockets[model() - 1]);
    EXPECT_EQ(scene->stepValue(), 1);
}

TEST_F(RobotPartsTest, TheScrewdriverWaitsForThePartAndALetGoSendsItHome) {
    auto* scene = openScene<Robot_Ear_View_H>(1);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    QIRImage* screwdriver = scene->closeUp().screwdriver();
    EXPECT_EQ(screwdriver->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(screwdriver->getRotation(), 60);
    // Before the ear is on, the screwdriver does not move.
    stroke({{550, 110}, {500, 700}});
    EXPECT_TRUE(near(screwdriver->getPosition(), 550, 110));
    fit({261, 77}, kEarSockets[model() - 1]);
    // Let go short of the ear: home in 0.5 s; the tip rides with it, not the finger.
    const Vec2 t = kEarSockets[0];
    stroke({{550, 110}, t});
    EXPECT_EQ(scene->stepValue(), 1);
    EXPECT_EQ(screwdriver->getLocalZOrder(), 20);
    EXPECT_TRUE(near(scene->closeUp().tipMarker()->getPosition(), t.x - 118, t.y - 71));
    d.wait(0.55);
    EXPECT_TRUE(near(screwdriver->getPosition(), 550, 110));
    screwdriverTo({550, 110}, kEarSockets[model() - 1]);
    EXPECT_EQ(scene->stepValue(), 2);
}

TEST_F(RobotPartsTest, TouchesOnTheShutCloseUpHitNothing) {
    for (bool ear : {true, false}) {
        SCOPED_TRACE(ear ? "ear" : "leg");
        Robot_PartFrame* scene = ear ? static_cast<Robot_PartFrame*>(openScene<Robot_Ear_View_H>(2))
                                     : static_cast<Robot_PartFrame*>(openScene<Robot_Leg_View_H>(2));
        ASSERT_NE(scene, nullptr);
        EXPECT_FLOAT_EQ(scene->zoomLayer()->getScaleX(), 0);
        // The tray screw's and the tray screwdriver's places, the holes, the layer's pivot.
        for (const Vec2& p : {Vec2(247, 78), Vec2(550, 110), Vec2(306, 281), Vec2(491, 731), Vec2(192, 256)}) {
            stroke({p, {p.x + 5, p.y + 5}});
            EXPECT_FALSE(std::isnan(scene->zoomPoint().x));
            EXPECT_LT(scene->zoomPoint().x, -1e8f);
        }
        EXPECT_FALSE(scene->closeUp().holdingScrew());
        EXPECT_FALSE(scene->closeUp().holdingZoomScrewdriver());
        EXPECT_FALSE(scene->closeUp().screwPlaced(0) || scene->closeUp().screwPlaced(1));
        EXPECT_TRUE(parked(scene->closeUp().drivingScrewdriver()));
    }
}

TEST_F(RobotPartsTest, InTheCloseUpTheScrewsComeFirstThenTheScrewdriverDrivesEach) {
    auto* scene = openScene<Robot_Ear_View_H>(4);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    fit({261, 77}, kEarSockets[model() - 1]);
    screwdriverTo({550, 110}, kEarSockets[model() - 1]);
    d.wait(0.7);
    const ScrewZoom& zoom = scene->closeUp();
    // The screwdriver cannot be taken up before both screws are in.
    size_t mark = d.traceMark();
    stroke({{550, 110}, driveFinger(0)});
    EXPECT_FALSE(zoom.screwDriven(0));
    EXPECT_TRUE(played(mark).empty());
    // A screw let go short of a hole goes back to the tray.
    stroke({{247, 78}, {400, 400}});
    EXPECT_FALSE(zoom.screwPlaced(0));
    d.wait(0.55);
    EXPECT_TRUE(near(zoom.looseScrew()->getPosition(), 247, 78));
    placeScrews();
    EXPECT_TRUE(zoom.screwPlaced(0) && zoom.screwPlaced(1));
    EXPECT_TRUE(zoom.fittedScrew(0)->isVisible());
    // No screw is left to take.
    mark = d.traceMark();
    stroke({{247, 78}, {306, 281}});
    EXPECT_TRUE(played(mark).empty());
    // High on the board the screwdriver is mirrored and turned, its tip right of and above it.
    d.down(550, 110);
    d.step();
    d.move(300, 600);
    d.step();
    EXPECT_TRUE(zoom.drivingScrewdriver()->isFlippedX());
    EXPECT_FLOAT_EQ(zoom.drivingScrewdriver()->getRotation(), -60);
    EXPECT_TRUE(near(zoom.tipMarker()->getPosition(), 530, 700));
    d.move(400, 300);
    d.step();
    EXPECT_FALSE(zoom.drivingScrewdriver()->isFlippedX());
    EXPECT_TRUE(near(zoom.tipMarker()->getPosition(), 193, 153));
    // Let go away from the holes, it goes back to the tray; the next drag starts there again.
    d.up(400, 300);
    d.step();
    EXPECT_FALSE(zoom.holdingZoomScrewdriver());
    mark = d.traceMark();
    drive(1);
    EXPECT_TRUE(zoom.screwDriven(1));
    EXPECT_FALSE(zoom.screwDriven(0));
    EXPECT_TRUE(near(zoom.drivingScrewdriver()->getPosition(), 241, 616));
    // The screw turns 540 degrees in 2.4 s; 2.6 s after the drive the sound stops.
    EXPECT_FLOAT_EQ(zoom.fittedScrew(0)->getRotation(), 0);
    d.wait(2.45);
    EXPECT_NEAR(zoom.fittedScrew(1)->getRotation(), 540, 0.01f);
    EXPECT_EQ(stopAlls(mark), 0u);
    d.wait(0.2);
    EXPECT_EQ(stopAlls(mark), 1u);
    d.wait(0.7);
    drive(0);
    EXPECT_TRUE(zoom.screwDriven(0));
    EXPECT_TRUE(near(zoom.drivingScrewdriver()->getPosition(), 526, 439));
}

TEST_F(RobotPartsTest, TheHandShowsEachMoveOfTheEarRepair) {
    auto* scene = openScene<Robot_Ear_View_H>(1);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    QIRImage* hand = scene->hand();
    const Vec2 socket(300, 845);
    EXPECT_EQ(hand->getLocalZOrder(), 12);
    // From 80 above the ear's backing, turned to -90, upright to 80 right of the socket in 1 s.
    double jumped = handJumped(hand, -90);
    ASSERT_GT(jumped, 0);
    expectHandSlide(hand, jumped, {252, 150}, {socket.x + 80, socket.y}, -90, "the ear hint");
    // After the snap, from above the screwdriver's backing to 80 right of the ear.
    fit({261, 77}, socket);
    EXPECT_TRUE(parked(hand));
    jumped = handJumped(hand, -90);
    ASSERT_GT(jumped, 0);
    EXPECT_GT(jumped - d.time(), -0.6);  // parked for the first 0.5 s
    expectHandSlide(hand, jumped, {492, 150}, {socket.x + 80, socket.y}, -90, "the screwdriver hint");
    // In the close-up, mirrored, from the screw tray to beside each hole.
    screwdriverTo({550, 110}, kEarSockets[model() - 1]);
    EXPECT_TRUE(parked(hand));
    d.wait(0.65);
    EXPECT_TRUE(hand->isFlippedX());
    EXPECT_EQ(hand->getLocalZOrder(), 100);
    ASSERT_TRUE(runUntil([&] { return near(hand->getPosition(), 306 - 120, 281, 8); }, 1.6));
}

// ---------------------------------------------------------------- the leg and the foot

TEST_F(RobotPartsTest, TheLegRepairOfEveryModelFitsTheLegThenTheFootEachScrewedOn) {
    const Vec2 legSockets[] = {{286, 300}, {308, 307}, {258, 301}, {295, 246}, {293, 305}};
    const Vec2 footSockets[] = {{314, 199}, {264, 206}, {279, 364}, {297, 157}, {287, 217}};
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        backCutSeen_.clear();
        auto* scene = openScene<Robot_Leg_View_H>(model);
        ASSERT_NE(scene, nullptr);
        host::Driver& d = game();
        QIRImage* leg = scene->sprites()[RobotPart::Left_Leg];
        QIRImage* foot = scene->sprites()[RobotPart::Left_Foot];
        const Vec2 &legAt = legSockets[model - 1], &footAt = footSockets[model - 1];
        EXPECT_TRUE(parked(leg));
        EXPECT_TRUE(parked(foot));
        EXPECT_TRUE(near(scene->legTargetMarker()->getPosition(), legAt.x, legAt.y));
        EXPECT_TRUE(near(scene->footTargetMarker()->getPosition(), footAt.x, footAt.y));
        EXPECT_TRUE(near(scene->screwTarget()->getPosition(), kLegScrews[model - 1].x, kLegScrews[model - 1].y));
        EXPECT_FLOAT_EQ(scene->legButton()->getRotation(), 60);
        EXPECT_EQ(scene->footButton()->getLocalZOrder(), 10);
        EXPECT_NEAR(playedAt("Somthing is missing.m4a"), openedAt_ + 1.0, 2 * kTick + kTraceRounding);
        // The lit robot without its left leg and foot; on the panel the leg's button, turned, the
        // foot's, and the screwdriver at the right.
        seen::expectDrawn(seen::drawn(scene->containerLayer(), robotPicture), litRobot(model, {"Left_Leg", "Left_Foot"}),
                          "the robot without its left leg and foot");
        seen::expectDrawn(sceneRows(scene),
                          joinedRows(kRoom, {{"blank_button.png", 144, 70, 0},
                                             {withModel("Robot_%d_Leg_Button.png", model), 132, 87, 0, false, 1, 1, 60},
                                             {"blank_button.png", 384, 70, 0},
                                             {"blank_button.png", 630, 72, 0},
                                             {withModel("Robot_%d_Foot_Button.png", model), 389, 90, 10},
                                             {"screwdrive-button.png", 689, 114, 12, false, 1, 1, 60}}),
                          "the leg scene");

        // The foot waits for the leg.
        size_t mark = d.traceMark();
        tapAt({389, 90});
        EXPECT_TRUE(played(mark).empty());

        // The leg: pressed it shows by its button, moved onto its place it snaps.
        d.down(132, 87);
        d.step();
        EXPECT_TRUE(near(leg->getPosition(), 132, 100));
        d.move(legAt.x, legAt.y);
        d.step();
        EXPECT_EQ(scene->stepValue(), 1);
        seen::expectHeard(seen::heard(d, mark), playedAt("Button.m4a", mark),
                          {{0, "play Button.m4a"}, {kTick, "play Leg.m4a"}, {kTick, "play You can use screw drive.m4a"}},
                          "the leg snapping on");
        EXPECT_EQ(leg->getLocalZOrder(), -1);
        EXPECT_EQ(scene->footButton()->getLocalZOrder(), 0);
        d.up(legAt.x, legAt.y);
        d.wait(0.25);
        EXPECT_TRUE(near(scene->buttonBase(0)->getPosition(), 132, -87));

        // Its screws: the screwdriver from the right of the panel onto the leg's screw point.
        screwdriverTo({689, 114}, scene->stepValue() < 4 ? kLegScrews[model - 1] : kFootScrews[model - 1]);
        EXPECT_EQ(scene->stepValue(), 2);
        const Vec2 legScrew = kLegScrews[model - 1];
        EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), legScrew.x + 127, legScrew.y + 74));
        // The close-up's own tray is the ear's, whatever the panel's screwdriver.
        d.wait(0.55);
        EXPECT_TRUE(near(scene->closeUp().zoomScrewdriver()->getPosition(), 550, 110));
        EXPECT_TRUE(near(scene->closeUp().looseScrew()->getPosition(), 247, 78));
        screwIn(scene);
        EXPECT_EQ(scene->stepValue(), 3);
        EXPECT_TRUE(near(scene->screwTarget()->getPosition(), kFootScrews[model - 1].x, kFootScrews[model - 1].y))
            << "the foot's screw point: at (" << scene->screwTarget()->getPositionX() << ", " << scene->screwTarget()->getPositionY() << ")";
        // 0.7 s after the close-up closed the foot's pass begins, the close-up emptied.
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
        EXPECT_FALSE(scene->closeUp().screwPlaced(0) || scene->closeUp().screwDriven(1));
        EXPECT_FALSE(scene->closeUp().fittedScrew(0)->isVisible());
        EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), 689, 114));
        EXPECT_TRUE(near(scene->hand()->getPosition(), kFootScrews[model - 1].x - 80, kFootScrews[model - 1].y));

        // The foot, then its screws: the screwdriver rests a little higher by it.
        mark = d.traceMark();
        fit({389, 90}, footAt);
        EXPECT_EQ(scene->stepValue(), 5);
        seen::expectHeard(seen::heard(d, mark), playedAt("Button.m4a", mark), {{0, "play Button.m4a"}, {kTick, "play Leg.m4a"}},
                          "the foot snapping on");
        EXPECT_TRUE(near(foot->getPosition(), footAt.x, footAt.y));
        EXPECT_EQ(foot->getLocalZOrder(), model == 2 ? 100 : -2);
        screwdriverTo({689, 114}, scene->stepValue() < 4 ? kLegScrews[model - 1] : kFootScrews[model - 1]);
        EXPECT_EQ(scene->stepValue(), 6);
        const Vec2 footScrew = kFootScrews[model - 1];
        EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), footScrew.x + 127, footScrew.y + 85));
        mark = d.traceMark();
        screwIn(scene);
        EXPECT_EQ(scene->stepValue(), 7);
        EXPECT_TRUE(parked(scene->screwTarget()));
        // Each driven screw bursts again in the second pass.
        EXPECT_EQ(countOf(played(mark), "screw driver.m4a"), 2u);
        ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 100; }, 1));
        d.wait(0.55);
        EXPECT_TRUE(near(scene->closeUp().screwdriverPad()->getPosition(), 630, -70));
        EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), 689, -70));
        expectFinish(d.traceMark());
    }
}

TEST_F(RobotPartsTest, TheHandRunsToTheLegsScrewPointThenFromTheFootButtonToTheFoots) {
    auto* scene = openScene<Robot_Leg_View_H>(5);
    ASSERT_NE(scene, nullptr);
    QIRImage* hand = scene->hand();
    const Vec2 m = kLegScrews[4];
    // From 80 above the leg's backing, turned to -90, to 80 right of the leg's screw point.
    double jumped = handJumped(hand, -90);
    ASSERT_GT(jumped, 0);
    expectHandSlide(hand, jumped, {144, 150}, {m.x + 80, m.y}, -90, "the leg hint");
    // After the snap, from above the screwdriver's backing to the same place.
    fit({132, 87}, kLegSockets[model() - 1]);
    jumped = handJumped(hand, -90);
    ASSERT_GT(jumped, 0);
    expectHandSlide(hand, jumped, {630, 152}, {m.x + 80, m.y}, -90, "the first screwdriver hint");
    screwdriverTo({689, 114}, kLegScrews[model() - 1]);
    screwIn(scene);
    ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
    // The foot's hint: mirrored still, from 80 above the foot's backing turned to +90, to 80
    // left of the foot's screw point.
    const Vec2 f = kFootScrews[4];
    EXPECT_TRUE(hand->isFlippedX());
    jumped = handJumped(hand, 90);
    ASSERT_GT(jumped, 0);
    expectHandSlide(hand, jumped, {384, 150}, {f.x - 80, f.y}, 90, "the foot hint");
    // After the foot's snap, from above the screwdriver's backing, turned to +90, to the same place.
    fit({389, 90}, kFootSockets[model() - 1]);
    jumped = handJumped(hand, 90);
    ASSERT_GT(jumped, 0);
    expectHandSlide(hand, jumped, {630, 152}, {f.x - 80, f.y}, 90, "the second screwdriver hint");
}

TEST_F(RobotPartsTest, ButtonsReactOnlyInTheirOwnSteps) {
    auto* scene = openScene<Robot_Leg_View_H>(2);
    ASSERT_NE(scene, nullptr);
    host::Driver& d = game();
    // The screwdriver while the leg is missing, and the foot button until the leg is screwed on.
    stroke({{689, 114}, {420, 380}});
    EXPECT_TRUE(near(scene->closeUp().screwdriver()->getPosition(), 689, 114));
    fit({132, 87}, kLegSockets[model() - 1]);
    size_t mark = d.traceMark();
    tapAt({389, 90});
    tapAt({132, 87});
    EXPECT_TRUE(played(mark).empty());
    EXPECT_FALSE(scene->holding(1));
    screwdriverTo({689, 114}, scene->stepValue() < 4 ? kLegScrews[model() - 1] : kFootScrews[model() - 1]);
    screwIn(scene);
    EXPECT_EQ(scene->stepValue(), 3);
    mark = d.traceMark();
    tapAt({389, 90});
    tapAt({689, 114});
    EXPECT_TRUE(played(mark).empty());
    ASSERT_TRUE(runUntil([&] { return scene->stepValue() == 4; }, 1));
    // The screwdriver waits for the foot, and a foot let go glides back to its button.
    stroke({{689, 114}, {420, 380}});
    EXPECT_EQ(scene->stepValue(), 4);
    stroke({{389, 90}, {600, 600}});
    seen::expectPath(d, scene->sprites()[RobotPart::Left_Foot], d.time(), {{0.25, 494.5f, 350}, {0.45, 410.1f, 150}},
                     "the foot let go", 0.6f);
    d.wait(0.1);
    EXPECT_TRUE(parked(scene->sprites()[RobotPart::Left_Foot]));
    EXPECT_TRUE(near(scene->footButton()->getPosition(), 389, 90));
    fit({389, 90}, kFootSockets[model() - 1]);
    EXPECT_EQ(scene->stepValue(), 5);
}

}  // namespace

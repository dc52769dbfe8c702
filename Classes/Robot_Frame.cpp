/*
 * Expands a short row of per-scene differences into the full table the repair frame is built from,
 * and passes touches on to the scenes. The constructor sends the scene's row through lookOf to the
 * base and keeps a copy, which later tells zoomLayer() whether there is such a layer. For each
 * touch event the points in the layers' own coordinates are taken first and the scene's handler
 * runs second, so a handler reads points of the current event. The sprite and burst helpers report
 * a null result through failBuild and still return it, so callers have to test what they get.
 */
#include "Robot_Frame.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
const char* const kModelLog = "Car_Selection=%d";
const char* const kHandPicture = "Indicator_SD.png";
constexpr int kZoomLayerZ = 50;
constexpr int kConfettiZ = 200;
constexpr int kHandZ = 12;

// The workshop, back to front; the wall's height is the scene's.
std::vector<RoomPicture> room(float wallY) {
    return {{"Wall.png", 384, wallY}, {"robot_cupboard.png", 78, 639}, {"Pannel.png", 384, 145}, {"Shelf_Heer.png", 635, 909}};
}


// The praise line of arc4random() % 10: "Sweet.m4a" four times as often as each other line.
const std::vector<const char*> kPraise{"Sweet.m4a", "Awesome.m4a",        "Beautiful.m4a", "Cool.m4a",  "Sweet.m4a",
                                       "I am impressed.m4a", "Wow.m4a", "Well done.m4a", "Sweet.m4a", "Sweet.m4a"};
}  // namespace

// The rows are built on the first call and live until the program ends, so callers may keep the
// reference.
const RobotFrameLook& Robot_Frame::frameOf(RobotScene scene) {
    constexpr int kSceneLayer = -1, kContainer = 0;
    // The dent scene plays the confetti's sound itself, every time, not with Start_Particle.
    static const RobotFrameLook frames[] = {
        {.wallY = 512, .containerZ = 2, .intro = {{"Change the battery now.m4a", 0.5f}}},
        {.wallY = 600,
         .containerZ = 0,
         .stepBurstLayer = kContainer,
         .stepBurstZ = 200,
         .intro = {{"Remove the dents please.m4a", 0.5f}, {"Fix it all with hammer.m4a", 3.0f}},
         .confettiSound = false},
        {.wallY = 512,
         .containerZ = 1,
         .zoomLayer = true,
         .stepBurstLayer = kSceneLayer,
         .stepBurstZ = 500,
         .intro = {{"I Guess its broken.m4a", 1.0f}}},
        {.wallY = 512,
         .containerZ = 1,
         .zoomLayer = true,
         .stepBurstLayer = kSceneLayer,
         .stepBurstZ = 500,
         .intro = {{"Somthing is missing.m4a", 1.0f}}},
    };
    // The enum value is the row number, so the rows must stay in the enum's order: RobotScene::Ear
    // is 2 and takes the third row.
    return frames[static_cast<size_t>(scene)];
}

RepairLook Robot_Frame::lookOf(const RobotFrameLook& robot) {
    RepairLook look;
    // The container has to go in first: containerLayer() asks for layer 0 and zoomLayer() for
    // layer 1.
    look.layers.push_back({.z = robot.containerZ, .halfWindow = true});
    if (robot.zoomLayer) look.layers.push_back({.z = kZoomLayerZ, .halfWindow = true, .scale = 0});
    look.room = room(robot.wallY);
    look.voices = robot.intro;
    // The battery row sets no burst layer, so its step entry keeps the defaults.
    if (robot.stepBurstLayer != RobotFrameLook::kNoBurst)
        look.step = {
            .file = GameAssets::kStepBurst, .made = true, .layer = robot.stepBurstLayer, .z = robot.stepBurstZ};
    look.confetti.used = true;
    look.confetti.z = kConfettiZ;
    look.confetti.sides = Confetti::sidesInTurn();
    if (!robot.confettiSound) look.confetti.sound = nullptr;
    look.finish.stopsEffects = false;
    look.finish.stopsEffectsAtEnd = true;
    look.finish.praiseDraws = kPraise;
    look.logsPlacement = true;
    return look;
}

// The base is constructed before look_, so its table must come from frameOf and not from the
// member.
Robot_Frame::Robot_Frame(RobotScene scene) : RepairFrame(lookOf(frameOf(scene))), look_(frameOf(scene)) {}

void Robot_Frame::starting() {
    engine::log(kModelLog, int(Car_Selection));
    // Must come before sceneValues(), which is promised a zero offset.
    I5_Height = 0;
    sceneValues();
}

// ---------------------------------------------------------------- touches

void Robot_Frame::takePoints() {
    containerPoint_ = touchIn(containerLayer());
    zoomPoint_ = touchIn(zoomLayer());
}

void Robot_Frame::touchBegan() {
    takePoints();
    ccTouchesBegan();
}

void Robot_Frame::touchMoved() {
    takePoints();
    ccTouchesMoved();
}

void Robot_Frame::touchEnded() {
    takePoints();
    ccTouchesEnded();
}

// ---------------------------------------------------------------- helpers

void Robot_Frame::indiaction_Hide() {
    if (!pointingHand) return;
    // A move still running would carry the hand away again from its parking place.
    pointingHand->stopAllActions();
    pointingHand->applyRotation(0);
    pointingHand->setPosition(parked());
}

QIRImage* Robot_Frame::stretched(engine::Node* parent, const std::string& file, const DesignPoint& at, float k) {
    QIRImage* s = parent ? SceneKit::stretched(parent, file, at.x, at.y, k) : nullptr;
    if (!s) failBuild();
    return s;
}

QIRImage* Robot_Frame::meanScaled(engine::Node* parent, const std::string& file, const DesignPoint& at) {
    QIRImage* s = parent ? SceneKit::meanScaled(parent, file, at.x, at.y) : nullptr;
    if (!s) failBuild();
    return s;
}

QIRImage* Robot_Frame::marker(engine::Node* parent, const std::string& file, const DesignPoint& at) {
    QIRImage* s = meanScaled(parent, file, at);
    // Hidden, it still has a position and a bounding box, which is what the hit tests use.
    if (s) s->applyHidden(true);
    return s;
}

engine::ParticleSystem* Robot_Frame::stoppedBurst(engine::Node* parent, const std::string& file, const DesignPoint& at,
                                                  int z) {
    engine::ParticleSystem* p = SceneKit::stoppedBurst(parent, file, Vec2(at.x, at.y), z);
    if (!p) failBuild();
    return p;
}

// Null means the hand could not be made and set-up has failed; the scenes then leave out their
// opening hint.
QIRImage* Robot_Frame::addPointingHand() {
    pointingHand = stretched(this, kHandPicture, {kParked, kParked});
    if (pointingHand) pointingHand->setLocalZOrder(kHandZ);
    return pointingHand;
}

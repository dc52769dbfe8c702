/*
 * Turns a CarFrameLook into the repair frame's table and supplies the helpers the car scenes build
 * and read touches with. Sprites made by stretched and meanScaled both pass through placed, which
 * sets their final position or fails the set-up. Touch points are kept in the scene's own
 * coordinates and converted to a layer's only on request.
 */
#include "Car_Frame.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
const char* const kTouchEndLog = "->applyPosition(POSX*%3.0f, POSY*%3.0f);";
const char* const kStartParticleKey = "Start_Particle";
constexpr int kZoomLayerZ = 50;
constexpr int kConfettiZ = 200;

// The room, back to front.
const std::vector<RoomPicture> kRoom{
    {"Wall.png", 384, 512}, {"Cupboard.png", 78, 639}, {"Pannel.png", 384, 145}, {"Shelf_Heer.png", 635, 909}};

}  // namespace

RepairLook Car_Frame::lookOf(const CarFrameLook& car) {
    RepairLook look;
    look.layers.push_back({.z = 0, .halfWindow = true});
    if (car.tyreLayer) look.layers.push_back({.z = car.tyreLayerZ, .halfWindow = true});
    if (car.zoomLayer) look.layers.push_back({.z = kZoomLayerZ, .halfWindow = true, .scale = 0});
    look.room = kRoom;
    look.voices = car.intro;
    look.step = {
        .file = GameAssets::kStepBurst, .made = true, .layer = car.particleInCarLayer ? 0 : -1, .z = car.particleZ};
    look.confetti.used = true;
    look.confetti.z = kConfettiZ;
    look.confetti.sides = Confetti::sidesInTurn();
    look.finish.praise = car.praise;
    return look;
}

// Layer 0 is the car's. The numbers given here must follow the order and conditions of the pushes
// in lookOf: with both extra layers the tyres get 1 and the close-up 2, with the close-up alone it
// gets 1. A layer the look lacks keeps -1, for which its accessor returns null.
Car_Frame::Car_Frame(const RepairLook& look, const CarFrameLook& car) : RepairFrame(look) {
    int next = 1;
    if (car.tyreLayer) tyreLayer_ = next++;
    if (car.zoomLayer) zoomLayer_ = next++;
}

void Car_Frame::starting() {
    recordDamage();
    I5_Height = 0;
}

// ---------------------------------------------------------------- helpers

Vec2 Car_Frame::window(float x, float y, bool lessOffset) {
    // The offset is in window units: with a y factor of 2, y = 100 and I5_Height = 30 give 170,
    // not 140.
    return Vec2(x * xFactor(), y * yFactor() - (lessOffset ? static_cast<float>(I5_Height) : 0.0f));
}

QIRImage* Car_Frame::stretched(engine::Node* parent, const std::string& file, float x, float y, bool lessOffset) {
    return placed(parent ? SceneKit::stretched(parent, file, x, y) : nullptr, x, y, lessOffset);
}

QIRImage* Car_Frame::meanScaled(engine::Node* parent, const std::string& file, float x, float y, bool lessOffset) {
    return placed(parent ? SceneKit::meanScaled(parent, file, x, y) : nullptr, x, y, lessOffset);
}

QIRImage* Car_Frame::placed(QIRImage* sprite, float x, float y, bool lessOffset) {
    // A null parent and a sprite that could not be made both arrive as null, so one test covers
    // the two.
    if (!sprite) {
        failBuild();
        return nullptr;
    }
    sprite->setPosition(window(x, y, lessOffset));
    return sprite;
}

void Car_Frame::scheduleFinish(float delay) {
    scheduleOnce([this](float) { Start_Particle(); }, delay, kStartParticleKey);
}

Vec2 Car_Frame::touchIn(const engine::Node* layer) const {
    // Going through world space takes the layer's tilt and scale into account; without a layer the
    // point stays in scene coordinates.
    return layer ? layer->convertToNodeSpace(convertToWorldSpace(touchPoint_)) : touchPoint_;
}

// The lift is logged after the scene has answered it.
void Car_Frame::touchesEnded(engine::Touch* touch, engine::Event*) {
    // Refreshed first, so the scene's touchEnded hook works with the point where the finger
    // lifted.
    touchPoint_ = SceneKit::touchIn(this, touch);
    touchEnded();
    engine::log(kTouchEndLog, touchPoint_.x, touchPoint_.y);
}

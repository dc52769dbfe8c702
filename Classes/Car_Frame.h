#pragma once
// What the three car repair scenes share, on the repair frame: the room, the play-area layers
// (half the window in size, so they turn and grow about the design point (192, 256)), the step
// particle, the confetti finish in two stages, and the touch points of the car's layers. A scene
// is a CarFrameLook (the points in which the three differ), its starting damage and its builders
// and touch hooks.
#include <vector>

#include "RepairFrame.h"
#include "engine/layer.h"

class QIRImage;

struct CarFrameLook {
    bool tyreLayer = false;  // a layer of the tyres' own, above the car's
    int tyreLayerZ = 0;
    bool zoomLayer = false;  // the magnified close-up's, at scale 0 until it opens
    bool particleInCarLayer = false;  // the step particle follows the car's tilt (else on the scene layer)
    int particleZ = 200;
    std::vector<RepairVoice> intro{};  // from the scene's set-up
    const char* praise = nullptr;     // after the closing stop of all effects
};

class Car_Frame : public RepairFrame<engine::Layer> {
public:
    // The repair frame's table for a car scene.
    static RepairLook lookOf(const CarFrameLook& car);

    engine::Node* carLayer() { return layer(0); }
    engine::Node* tyreLayer() { return tyreLayer_ >= 0 ? layer(tyreLayer_) : nullptr; }
    engine::Node* zoomLayer() { return zoomLayer_ >= 0 ? layer(zoomLayer_) : nullptr; }
    engine::ParticleSystem* stepParticle() const { return stepBurst(); }
    const engine::Vec2& scenePoint() const { return touchPoint(); }

    static constexpr float kParked = 10000;  // design units

protected:
    Car_Frame(const RepairLook& look, const CarFrameLook& car);

    // The scene's starting damage, read from the counter's globals, before anything is built.
    virtual void recordDamage() {}

    // The touch in another layer's coordinates.
    engine::Vec2 touchIn(const engine::Node* layer) const;
    // Design point to window point; `lessOffset` subtracts I5_Height from y after conversion.
    static engine::Vec2 window(float x, float y, bool lessOffset = false);
    static engine::Vec2 parked() { return window(kParked, kParked); }
    // Sprites at design points, stretched by the two factors or scaled by the mean factor; a
    // failure fails the scene's set-up.
    QIRImage* stretched(engine::Node* parent, const std::string& file, float x, float y, bool lessOffset = false);
    QIRImage* meanScaled(engine::Node* parent, const std::string& file, float x, float y, bool lessOffset = false);
    // The step particle restarted at a window point.
    void fireStepParticle(const engine::Vec2& at) { fireStep(at, false); }
    // Start_Particle once after `delay`; one already pending keeps its time.
    void scheduleFinish(float delay);

private:
    QIRImage* placed(QIRImage* sprite, float x, float y, bool lessOffset);
    void starting() override;
    void touchesEnded(engine::Touch* touch, engine::Event* event) override;

    int tyreLayer_ = -1;
    int zoomLayer_ = -1;
};

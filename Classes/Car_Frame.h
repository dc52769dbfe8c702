#pragma once
// What the three car repair scenes share: the room, the settings layer, the play-area layers
// (half the window in size, so they turn and scale about the design point (192, 256)), the step
// particle, the nine confetti systems, the intro voices, the listeners, and the two-stage finish
// that pops the scene back to the counter. A scene is a CarFrameLook (the points in which the
// three differ) and its own builders and touch handlers.
#include <array>
#include <vector>

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class ParticleSystem;
}
class QIRImage;
class QIRLayer;

struct CarFrameLook {
    // One intro voice line: the step that plays it (its scheduling key) and the file.
    struct Voice {
        const char* method = nullptr;
        const char* file = nullptr;
    };
    bool damageBeforeWall = false;  // the scene records its starting damage before the wall (else after)
    bool tyreLayer = false;
    int tyreLayerZ = 0;
    bool zoomLayer = false;
    bool particleInCarLayer = false;  // else on the scene layer
    int particleZ = 200;
    float introDelay = 1.0f;          // init to the first voice; each next one follows 2.5 s later
    std::vector<Voice> intro;
    bool finishCancelsItself = false;  // Start_Particle cancels its own pending call
    const char* praise = nullptr;      // played after the closing stop of all effects
};

class Car_Frame : public engine::Layer {
public:
    ~Car_Frame() override = default;
    bool init() override;
    void update(float dt) override;
    void onKeyReleased(int key, engine::Event* event) override;
    virtual bool ccTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesEnded(engine::Touch* touch, engine::Event* event);

    // The finish: confetti right and left, 0.8 s later the middle and BACK_CUT 100.
    void Start_Particle();
    void Stop_Particle();
    // Pops the scene and tells the counter, once.
    void endScene();

    QIRLayer* carLayer() const { return carLayer_; }
    QIRLayer* tyreLayer() const { return tyreLayer_; }
    QIRLayer* zoomLayer() const { return zoomLayer_; }
    engine::ParticleSystem* stepParticle() const { return stepParticle_; }
    const engine::Vec2& scenePoint() const { return scenePoint_; }

    static constexpr float kParked = 10000;  // design units

protected:
    explicit Car_Frame(const CarFrameLook& look) : look_(look) {}

    // The scene's starting damage, read from the counter's globals.
    virtual void recordDamage() {}
    // The scene's builders, in their order.
    virtual bool buildBoard() = 0;
    // Whether the finish may run now, and what it changes in the scene when it does.
    virtual bool finishReady() const { return true; }
    virtual void finishStarted() {}
    // The scene's own share of the three touch handlers, after the touch points are taken.
    virtual void touchBegan() {}
    virtual void touchMoved() {}
    virtual void touchEnded() {}

    // The touch in another layer's coordinates (from the same world point).
    engine::Vec2 touchIn(const engine::Node* layer) const;

    // Design point to window point; `lessOffset` subtracts I5_Height from y after conversion.
    static engine::Vec2 window(float x, float y, bool lessOffset = false);
    static engine::Vec2 parked() { return window(kParked, kParked); }
    // Sprites at design points, stretched by the two factors or scaled by the mean factor.
    QIRImage* stretched(engine::Node* parent, const char* file, float x, float y, bool lessOffset = false);
    QIRImage* meanScaled(engine::Node* parent, const char* file, float x, float y, bool lessOffset = false);
    // The step particle restarted at a window point.
    void fireStepParticle(const engine::Vec2& at);
    // Start_Particle once after `delay`; one already pending keeps its time.
    void scheduleFinish(float delay);

    const CarFrameLook& look_;
    bool built_ = true;  // false once a sprite could not be made

private:
    bool addRoom();
    bool addPlayLayers();
    bool addParticles();
    void scheduleVoice(size_t index, float delay);
    void takeTouch(engine::Touch* touch);

    engine::KeyboardListener* keyListener_ = nullptr;
    engine::Size windowSize_;
    engine::Vec2 world_;
    engine::Vec2 scenePoint_;
    QIRImage* wall_ = nullptr;
    QIRImage* cupboard_ = nullptr;
    QIRImage* panel_ = nullptr;
    QIRImage* shelf_ = nullptr;
    QIRLayer* carLayer_ = nullptr;
    QIRLayer* zoomLayer_ = nullptr;
    QIRLayer* tyreLayer_ = nullptr;
    engine::ParticleSystem* stepParticle_ = nullptr;
    // Right, left and middle trios, each white, purple, blue.
    std::array<engine::ParticleSystem*, 3> right_{};
    std::array<engine::ParticleSystem*, 3> left_{};
    std::array<engine::ParticleSystem*, 3> middle_{};
    bool finishing_ = false;
    bool ended_ = false;
};

#pragma once
// The broken clockwork spaceship on the shop counter. It stays empty until the counter's
// zero-delay RandomLoad draws the look of RANDOM_KEY_LEVEL (the broken pane, the dent, the empty
// key hole or the cracked lamp) and reports the fault in TOY_RANDOM_DIGIT.
#include <vector>

#include "ClockworkShip.h"
#include "engine/event.h"
#include "engine/layer.h"

class QIRImage;

class Spaceship_Character : public engine::Layer {
public:
    static Spaceship_Character* create();
    ~Spaceship_Character() override = default;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;

    // Draws the look of RANDOM_KEY_LEVEL (1 to 4) and writes it to TOY_RANDOM_DIGIT; any other
    // value draws nothing and leaves TOY_RANDOM_DIGIT alone.
    void RandomLoad();
    void BrokenGlass() { build(ClockworkShip::kPane); }
    void Hammer() { build(ClockworkShip::kDent); }
    void Key() { build(ClockworkShip::kKey); }
    void Light() { build(ClockworkShip::kLamp); }

    // The sprites of the look drawn, by its rows (empty until then).
    const std::vector<QIRImage*>& parts() const { return parts_; }
    engine::Layer* shipLayer() const { return shipLayer_; }

private:
    void build(int fault);

    engine::KeyboardListener* keyListener_ = nullptr;
    engine::Layer* shipLayer_ = nullptr;
    std::vector<QIRImage*> parts_;
};

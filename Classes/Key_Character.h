#pragma once
// The broken clockwork boy on the shop counter. It stays empty until the counter's zero-delay
// RandomLoad builds the look of RANDOM_Key (the part his fault takes left out, or the crossed eye
// over the empty socket) and reports the fault in TOY_RANDOM_DIGIT.
#include <array>

#include "ClockworkBoy.h"
#include "engine/event.h"
#include "engine/layer.h"

class QIRImage;

class Key_Character : public engine::Layer {
public:
    static Key_Character* create();
    ~Key_Character() override = default;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;

    // Builds the look of RANDOM_Key (1 to 7) and writes it to TOY_RANDOM_DIGIT; any other value
    // builds nothing and leaves TOY_RANDOM_DIGIT alone.
    void RandomLoad();
    void TCut() { build(1); }
    void TEar() { build(2); }
    void TEYe() { build(3); }
    void TLeg() { build(4); }
    void keyBoy() { build(5); }
    void THand() { build(6); }

    // A part's sprite; null until a look is built, and for the part the look leaves out.
    QIRImage* part(ClockworkBoy::Part p) const { return p >= 0 && p < ClockworkBoy::kParts ? parts_[p] : nullptr; }
    engine::Layer* partsLayer() const { return partsLayer_; }

private:
    void build(int fault);

    engine::KeyboardListener* keyListener_ = nullptr;
    engine::Layer* partsLayer_ = nullptr;
    std::array<QIRImage*, ClockworkBoy::kParts> parts_{};
    bool built_ = false;
};

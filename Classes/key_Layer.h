#pragma once
// The repaired clockwork boy the counter shows in place of the broken one: every part, and his
// winding key behind him when the key was his fault (RANDOM_Key 5, read once when he is built).
#include <array>

#include "ClockworkBoy.h"
#include "XTLayer.h"

class QIRImage;

class key_Layer : public XTLayer {
public:
    static key_Layer* create();
    ~key_Layer() override = default;
    bool init() override;

    QIRImage* key() const { return key_; }
    QIRImage* part(ClockworkBoy::Part p) const { return p >= 0 && p < ClockworkBoy::kParts ? parts_[p] : nullptr; }
    engine::Layer* partsLayer() const { return partsLayer_; }

private:
    engine::Layer* partsLayer_ = nullptr;
    QIRImage* key_ = nullptr;
    std::array<QIRImage*, ClockworkBoy::kParts> parts_{};
};

#pragma once
// The repaired clockwork spaceship the counter shows in place of the broken one: the whole ship
// with its key hole, and a winding key that key_on shows and key_off hides (hidden when built).
#include <vector>

#include "ClockworkShip.h"
#include "XTLayer.h"

class QIRImage;

class Spaceship_Layer : public XTLayer {
public:
    static Spaceship_Layer* create();
    ~Spaceship_Layer() override = default;
    bool init() override;

    void key_on();
    void key_off();

    QIRImage* key() const { return key_; }
    const std::vector<QIRImage*>& parts() const { return parts_; }
    engine::Layer* shipLayer() const { return shipLayer_; }

private:
    engine::Layer* shipLayer_ = nullptr;
    std::vector<QIRImage*> parts_;
    QIRImage* key_ = nullptr;
};

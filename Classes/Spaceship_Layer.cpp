/*
 * Builds the repaired ship from ClockworkShip's table and picks out its winding key, which the two
 * switches then show or hide.
 */
#include "Spaceship_Layer.h"

#include "QIRImage.h"

namespace {
constexpr int kShipZ = 10;
}

Spaceship_Layer* Spaceship_Layer::create() { return engine::makeAutoreleased<Spaceship_Layer>(); }

bool Spaceship_Layer::init() {
    if (!XTLayer::init()) return false;
    shipLayer_ = engine::Layer::create();
    if (!shipLayer_) return false;
    addChild(shipLayer_, kShipZ);
    if (!ClockworkShip::repaired().build(shipLayer_, parts_)) return false;
    // The table row doubles as the index into parts_; a negative row leaves no key, and init
    // fails.
    const int keyRow = ClockworkShip::row(0, ClockworkShip::WindingKey);
    key_ = keyRow >= 0 ? parts_[static_cast<size_t>(keyRow)] : nullptr;
    if (!key_) return false;
    key_->setVisible(false);
    return true;
}

void Spaceship_Layer::key_on() {
    if (key_) key_->setVisible(true);
}

void Spaceship_Layer::key_off() {
    if (key_) key_->setVisible(false);
}

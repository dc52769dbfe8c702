#include "Spaceship_Character.h"

#include "GameGlobals.h"
#include "Navigation.h"
#include "SceneKit.h"
#include "demoClass.h"

namespace {
constexpr int kShipZ = 10;
}

Spaceship_Character* Spaceship_Character::create() { return engine::makeAutoreleased<Spaceship_Character>(); }

bool Spaceship_Character::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    shipLayer_ = engine::Layer::create();
    if (!shipLayer_) return false;
    addChild(shipLayer_, kShipZ);
    keyListener_ = SceneKit::listenForKeys(this);
    return true;
}

void Spaceship_Character::onKeyReleased(int, engine::Event*) {
    // One chooser however many handlers answer the key, with the counter beneath it cleared.
    Navigation::leaveForChooser();
}

void Spaceship_Character::RandomLoad() {
    switch (RANDOM_KEY_LEVEL) {
        case ClockworkShip::kPane: BrokenGlass(); break;
        case ClockworkShip::kDent: Hammer(); break;
        case ClockworkShip::kKey: Key(); break;
        case ClockworkShip::kLamp: Light(); break;
        default: return;
    }
    TOY_RANDOM_DIGIT = RANDOM_KEY_LEVEL;
}

void Spaceship_Character::build(int fault) {
    // A figure shows one look; a second would stack a second ship.
    const FigureTable* look = ClockworkShip::look(fault);
    if (!look || !shipLayer_ || !parts_.empty()) return;
    look->build(shipLayer_, parts_);
}

#include "Key_Character.h"

#include <vector>

#include "GameGlobals.h"
#include "SceneKit.h"
#include "demoClass.h"
#include "engine/log.h"

namespace {
constexpr int kPartsZ = 10;
}

Key_Character* Key_Character::create() { return engine::makeAutoreleased<Key_Character>(); }

bool Key_Character::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    partsLayer_ = engine::Layer::create();
    if (!partsLayer_) return false;
    addChild(partsLayer_, kPartsZ);
    keyListener_ = SceneKit::listenForKeys(this);
    return true;
}

void Key_Character::onKeyReleased(int, engine::Event*) {
    // The counter's settings layer answers the same key; the figure only reports it.
    demoClass::getInstance();
    engine::log("Back Key Click");
}

void Key_Character::RandomLoad() {
    const int fault = RANDOM_Key;
    if (!ClockworkBoy::look(fault)) return;
    // Faults 4 and 7 share the leg builder.
    switch (fault) {
        case 1: TCut(); break;
        case 2: TEar(); break;
        case 3: TEYe(); break;
        case 4:
        case 7: TLeg(); break;
        case 5: keyBoy(); break;
        case 6: THand(); break;
        default: break;
    }
    TOY_RANDOM_DIGIT = fault;
}

void Key_Character::build(int fault) {
    // A figure shows one look; a second build would stack a second boy.
    const FigureLook* look = ClockworkBoy::look(fault);
    if (built_ || !look || !partsLayer_) return;
    built_ = true;
    FigureOptions options;
    options.leftOut = look->hidden;
    options.extras = look->extras;
    std::vector<QIRImage*> sprites;
    if (!ClockworkBoy::figure().build(partsLayer_, sprites, options)) return;
    for (size_t row = 0; row < sprites.size() && row < parts_.size(); ++row) parts_[row] = sprites[row];
}

/*
 * Builds the whole boy on a child layer and keeps pointers to his key and parts, picked by row
 * from the list of built sprites.
 */
#include "key_Layer.h"

#include <vector>

#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
constexpr int kPartsZ = 10;
constexpr int kKeyFault = 5;
}  // namespace

key_Layer* key_Layer::create() { return engine::makeAutoreleased<key_Layer>(); }

bool key_Layer::init() {
    if (!XTLayer::init()) return false;
    partsLayer_ = engine::Layer::create();
    if (!partsLayer_) return false;
    addChild(partsLayer_, kPartsZ);
    std::vector<QIRImage*> sprites;
    if (!ClockworkBoy::repaired().build(partsLayer_, sprites)) return false;
    key_ = sprites[ClockworkBoy::kRepairedKey];
    // Stored by Part, so part() can index directly without knowing the sprite rows.
    for (int p = 0; p < ClockworkBoy::kParts; ++p) parts_[p] = sprites[ClockworkBoy::repairedRow(static_cast<ClockworkBoy::Part>(p))];
    key_->setVisible(RANDOM_Key == kKeyFault);
    return true;
}

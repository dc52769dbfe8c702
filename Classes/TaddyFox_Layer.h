#pragma once
// The repaired fox teddy on the counter: the whole fox, and the two chosen stickers after the
// sticker repair. The repaired teddy figure over the fox's table.
#include "Taddy_Layer.h"

class TaddyFox_Layer : public Taddy_Layer {
public:
    static TaddyFox_Layer* create();
    static const TaddyRepairedTable& foxTable();

    TaddyFox_Layer() : Taddy_Layer(foxTable()) {}
    ~TaddyFox_Layer() override = default;
};

#pragma once
// The repaired giraffe teddy on the counter: the whole giraffe and, after a sticker repair, the
// two chosen stickers.
#include "Taddy_Layer.h"

class TaddyGiraffe_Layer : public SceneOf<TaddyGiraffe_Layer, Taddy_Layer> {
public:
    static const TaddyRepairedTable& giraffeTable();

    TaddyGiraffe_Layer() : SceneOf(giraffeTable()) {}
    ~TaddyGiraffe_Layer() override = default;
};

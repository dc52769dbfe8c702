#pragma once
// The repaired panda teddy on the counter: the whole panda and, after a sticker repair, the two
// chosen stickers on its torn spots.
#include "Taddy_Layer.h"

class TaddyPanda_Layer : public SceneOf<TaddyPanda_Layer, Taddy_Layer> {
public:
    static const TaddyRepairedTable& pandaTable();

    TaddyPanda_Layer() : SceneOf(pandaTable()) {}
    ~TaddyPanda_Layer() override = default;
};

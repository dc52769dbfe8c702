#pragma once
#include "engine/layer.h"
#include "engine/scene.h"

// The level chooser.
class LevelScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static LevelScreen* create();
    bool init() override;
};

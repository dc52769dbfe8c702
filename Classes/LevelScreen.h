#pragma once
#include "engine/layer.h"
#include "engine/scene.h"

// The level chooser.
class LevelScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static LevelScreen* create();
    bool init() override;

    // Every way back to the chooser (a released key, a level button) goes through here: one
    // return a tick however many handlers answer, the effects stopped once, and the chooser left
    // as the only scene so nothing piles up beneath it.
    static void returnToChooser();
};

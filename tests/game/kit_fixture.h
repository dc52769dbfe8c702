#pragma once
// The engine tests' clean director (its recorder, log lines and touches in drawing coordinates)
// with the game's sound and screen switches set, one running scene and a root layer to build on.
#include "../engine/engine_fixture.h"
#include "GameGlobals.h"
#include "engine/layer.h"

class KitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        music = 1;
        effects = 1;
        I5_Height = 44;
        isIphone5 = true;
        scene = engine::Scene::create();
        root = engine::Layer::create();
        scene->addChild(root);
        director().runWithScene(scene);
        tick();
    }
    static void tick(int n = 1) { ticks(n); }

    engine::Scene* scene = nullptr;
    engine::Layer* root = nullptr;
};

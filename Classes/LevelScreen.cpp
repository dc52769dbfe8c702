#include "LevelScreen.h"

// The chooser's panels and buttons come with the hub screens; until then it is an empty layer.
engine::Scene* LevelScreen::scene() {
    engine::Scene* s = engine::Scene::create();
    if (LevelScreen* l = create()) s->addChild(l);
    return s;
}

LevelScreen* LevelScreen::create() { return engine::makeAutoreleased<LevelScreen>(); }

bool LevelScreen::init() { return engine::Layer::init(); }

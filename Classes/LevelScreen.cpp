#include "LevelScreen.h"

#include "engine/audio.h"
#include "engine/director.h"

// The chooser's panels and buttons come with the hub screens; until then it is an empty layer.
engine::Scene* LevelScreen::scene() {
    engine::Scene* s = engine::Scene::create();
    if (LevelScreen* l = create()) s->addChild(l);
    return s;
}

LevelScreen* LevelScreen::create() { return engine::makeAutoreleased<LevelScreen>(); }

bool LevelScreen::init() { return engine::Layer::init(); }

void LevelScreen::returnToChooser() {
    static int64_t lastTick = -1;
    engine::Director& d = engine::Director::instance();
    if (d.tickCount() == lastTick && d.getNextScene() && !d.getNextScene()->isRunning()) return;
    lastTick = d.tickCount();
    engine::Audio::instance().stopAllEffects();
    d.popToRootScene();
    d.replaceScene(scene());
}

#include "SceneScaleHook.h"

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/store.h"

void SceneScaleHook::install() { engine::Director::instance().setSceneSwitchHook(&SceneScaleHook::run); }

void SceneScaleHook::run() {
    engine::Director& director = engine::Director::instance();
    if (engine::Scene* outgoing = director.getRunningScene()) {
        outgoing->stopAllActions();  // the scene node's own (a banner scaling); its children's go on
        outgoing->setScaleY(1.0f);
    }
    // Start-up writes the key before the first scene; full height should it ever be absent.
    float ratio = engine::KeyValueStore::instance().getFloatForKey("Scale_Ratio", 1.0f);
    engine::Scene* next = director.getNextScene();
    if (next && next->getScaleY() != ratio) next->setScaleY(ratio);
}

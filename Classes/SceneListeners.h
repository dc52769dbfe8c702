#pragma once
// The listeners a plain-layer scene registers for itself: one keyboard listener bound to its
// onKeyReleased, and one single-touch listener bound to its ccTouchesBegan/Moved/Ended. Both are
// added with the scene's graph priority and answered so the scene may keep or change them.
#include "engine/director.h"
#include "engine/event.h"

template <class Scene>
engine::KeyboardListener* listenForKeys(Scene* scene) {
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [scene](int key, engine::Event* e) { scene->onKeyReleased(key, e); };
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(keys, scene);
    return keys;
}

// `cancelIsLift`: a touch the system cancels ends the drag exactly as a lift does.
template <class Scene>
engine::TouchOneByOneListener* listenForTouches(Scene* scene, bool swallow, bool cancelIsLift) {
    auto* touches = engine::TouchOneByOneListener::create();
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = [scene](engine::Touch* t, engine::Event* e) { return scene->ccTouchesBegan(t, e); };
    touches->onTouchMoved = [scene](engine::Touch* t, engine::Event* e) { scene->ccTouchesMoved(t, e); };
    touches->onTouchEnded = [scene](engine::Touch* t, engine::Event* e) { scene->ccTouchesEnded(t, e); };
    if (cancelIsLift)
        touches->onTouchCancelled = [scene](engine::Touch* t, engine::Event* e) { scene->ccTouchesEnded(t, e); };
    engine::Director::instance().eventDispatcher().addWithSceneGraphPriority(touches, scene);
    return touches;
}

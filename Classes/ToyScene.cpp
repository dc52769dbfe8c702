/*
 * Passes engine touches to a scene's own hooks, with the touch and its point in the scene's space
 * set beforehand, and leaves for the chooser on a released key.
 */
#include "ToyScene.h"

#include "Navigation.h"
#include "XTLayer.h"

template <class Base>
void ToyScene<Base>::listen(bool cancelIsLift) {
    keyListener_ = SceneKit::listenForKeys(this);
    SceneKit::listenForTouches(this, false, cancelIsLift, &ToyScene::touchesBegan, &ToyScene::touchesMoved,
                               &ToyScene::touchesEnded);
}

template <class Base>
template <class Hook>
void ToyScene<Base>::during(engine::Touch* touch, Hook hook) {
    touch_ = touch;
    touchPoint_ = SceneKit::touchIn(this, touch);
    hook();
    // The pointer is dropped once the hook returns, so no stale touch is kept; touchPoint_ keeps
    // the last place.
    touch_ = nullptr;
}

template <class Base>
bool ToyScene<Base>::touchesBegan(engine::Touch* touch, engine::Event*) {
    during(touch, [this] { touchBegan(); });
    return true;
}

template <class Base>
void ToyScene<Base>::touchesMoved(engine::Touch* touch, engine::Event*) {
    during(touch, [this] { touchMoved(); });
}

template <class Base>
void ToyScene<Base>::touchesEnded(engine::Touch* touch, engine::Event*) {
    during(touch, [this] { endTouch(); });
}

template <class Base>
void ToyScene<Base>::endTouch() {
    SceneKit::logTouchEnd(touchPoint_);
    touchEnded();
}

template <class Base>
void ToyScene<Base>::onKeyReleased(int, engine::Event*) {
    Navigation::leaveForChooser();
}

// The template bodies live here, so a scene over another base needs its own line.
template class ToyScene<engine::Layer>;
template class ToyScene<XTLayer>;

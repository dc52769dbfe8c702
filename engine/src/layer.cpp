/*
 * Provides a window-sized node that can route touches and keys to its own methods, and a variant
 * that fills its rectangle with one colour. A listener is built when its switch goes on, kept by a
 * retained pointer and registered with the director's dispatcher; switching off, cleanup or
 * destruction gives it up. The listener callbacks capture the raw layer pointer, so a registration
 * must not outlive the layer.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/event.h"
#include "engine/render.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

Layer::~Layer() {
    unregisterTouch();
    if (keyListener_) {
        Director::instance().eventDispatcher().removeListener(keyListener_);
        safeRelease(keyListener_);
    }
}

bool Layer::init() {
    // With the anchor ignored for placement, the position names the lower left corner, while
    // scaling and rotation still work about the centre.
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::registerTouch() {
    auto& dispatcher = Director::instance().eventDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        auto* l = TouchOneByOneListener::create();
        // The flag is copied into the listener here, which is why setSwallowsTouches has to
        // register again for a change to take effect.
        l->setSwallowTouches(swallow_);
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        // This reference belongs to the layer and is given back by unregisterTouch or cleanup.
        assignRetained<EventListener>(touchListener_, l);
    } else {
        auto* l = TouchAllAtOnceListener::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        assignRetained<EventListener>(touchListener_, l);
    }
    dispatcher.addWithSceneGraphPriority(touchListener_, this);
}

void Layer::unregisterTouch() {
    if (!touchListener_) return;
    Director::instance().eventDispatcher().removeListener(touchListener_);
    safeRelease(touchListener_);
}

void Layer::setTouchEnabled(bool on) {
    // Registering twice would overwrite touchListener_ while the dispatcher still had the earlier
    // listener.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (on) registerTouch();
    else unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    // The two modes use different listener classes, so a live listener has to be replaced. While
    // touch is off the mode is just stored for the next registerTouch.
    if (touchEnabled_) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setSwallowsTouches(bool s) {
    if (s == swallow_) return;
    swallow_ = s;
    // The all-at-once listener is not given this flag, so in that mode the value waits until the
    // mode changes.
    if (touchEnabled_ && touchMode_ == TouchMode::OneByOne) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    auto& dispatcher = Director::instance().eventDispatcher();
    if (on) {
        auto* l = KeyboardListener::create();
        l->onKeyPressed = [this](int k, Event* e) { onKeyPressed(k, e); };
        l->onKeyReleased = [this](int k, Event* e) { onKeyReleased(k, e); };
        assignRetained<EventListener>(keyListener_, l);
        dispatcher.addWithSceneGraphPriority(keyListener_, this);
    } else if (keyListener_) {
        dispatcher.removeListener(keyListener_);
        safeRelease(keyListener_);
    }
}

void Layer::cleanup() {
    // This has to come first: it takes the node's listeners out of the dispatcher, leaving only
    // the layer's own references to drop.
    Node::cleanup();
    // The dispatcher dropped our listeners; forget them so the switches read off.
    safeRelease(touchListener_);
    safeRelease(keyListener_);
    // A switch left on would make a later setTouchEnabled(true) return early, without registering
    // anything.
    touchEnabled_ = false;
    keypadEnabled_ = false;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new (std::nothrow) LayerColor();
    if (!l) return nullptr;
    // On failure the object has not been autoreleased yet, so it is deleted directly.
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base sets the window size; the size given by the caller replaces it below.
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform) {
    if (opacity_ == 0) return;
    renderer.drawSolid(size_, transform, Color4B(color_.r, color_.g, color_.b, opacity_), blend_);
}

}  // namespace engine

/*
 * Lets a node take touch and key input by flipping switches and overriding virtual handlers,
 * instead of building listeners itself. The switches, touch mode and swallow flag are kept as
 * layer state beside one listener pointer for touches and one for keys. A derived layer adds a
 * colour and a blend pair and does its own drawing.
 */
#pragma once
// Full-window layers with their own touch and keypad switches, and colour layers.
#include <vector>

#include "engine/node.h"
#include "engine/blend.h"

namespace engine {

class Event;
class EventListener;
class Touch;

class Layer : public Node {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    ~Layer() override;
    bool init() override;

    // Both switches are off after construction; switching on twice registers once.
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setSwallowsTouches(bool s);
    bool isSwallowsTouches() const { return swallow_; }
    virtual void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // The base answers false, so a subclass that wants to claim a touch in OneByOne mode must
    // override this and return true.
    virtual bool onTouchBegan(Touch*, Event*) { return false; }
    virtual void onTouchMoved(Touch*, Event*) {}
    virtual void onTouchEnded(Touch*, Event*) {}
    virtual void onTouchCancelled(Touch*, Event*) {}
    // The plural handlers take a whole batch of touches and return nothing, so unlike onTouchBegan
    // they cannot claim a single one.
    virtual void onTouchesBegan(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&, Event*) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
    virtual void onKeyPressed(int /*key*/, Event*) {}
    virtual void onKeyReleased(int /*key*/, Event*) {}

    void cleanup() override;

private:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    // Starts true, whereas a new TouchOneByOneListener starts with swallowing off, so the flag has
    // to be handed to the listener to take effect.
    bool swallow_ = true;
    // A listener's pointer back to its node is not retained, so it must be unregistered before the
    // layer goes away.
    EventListener* touchListener_ = nullptr;
    EventListener* keyListener_ = nullptr;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    void draw(Renderer& renderer, const Affine& transform) override;

private:
    // Straight-alpha mixing: a channel of 200 at alpha 128 over 100 gives about 150.
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine

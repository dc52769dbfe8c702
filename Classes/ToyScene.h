#pragma once
// What every scene a child plays a toy in shares, a repair scene or a close-up: the touch point of
// the touch being handled (in the scene's own space), the three touch hooks, the key that leaves
// for one level chooser, and the listeners that bind them. RepairFrame and CloseUpFrame stand on it.
#include "SceneKit.h"
#include "engine/event.h"
#include "engine/layer.h"

template <class Base>
class ToyScene : public Base {
public:
    ToyScene() = default;
    ~ToyScene() override = default;
    // Any released key: one level chooser, with the stack beneath it cleared.
    void onKeyReleased(int key, engine::Event* event) override;

    const engine::Vec2& touchPoint() const { return touchPoint_; }
    // The touch being handled (null outside the touch hooks), for scenes that test in the space of
    // a layer of their own or follow the finger's previous place.
    const engine::Touch* touch() const { return touch_; }
    engine::Vec2 touchIn(const engine::Node* space) const { return SceneKit::touchIn(space, touch_); }

protected:
    // Binds the key and touch listeners (a cancelled touch ends like a lift when asked).
    void listen(bool cancelIsLift);
    // The touch handlers the listener calls; each stores the touch point (the end also logs it)
    // and then runs the hook.
    virtual bool touchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchBegan() {}
    virtual void touchMoved() {}
    virtual void touchEnded() {}
    // The end of a touch: by default the touch point's line, then the hook.
    virtual void endTouch();

    engine::Vec2 touchPoint_;
    engine::KeyboardListener* keyListener_ = nullptr;

private:
    // Holds `touch` as the one being handled while `hook` runs.
    template <class Hook>
    void during(engine::Touch* touch, Hook hook);

    const engine::Touch* touch_ = nullptr;
};

#pragma once
// The gesture layer: turns the engine layer's touch callbacks into tap, double-tap, long-tap
// and swipe hooks, and passes every phase on to point and touch-list hooks. All hooks are empty.
#include <cstdint>
#include <vector>

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/layer.h"

enum XTTouchDirection : int32_t {
    XTTouchDirectionRight = 0,  // the finger moved right
    XTTouchDirectionLeft = 1,
    XTTouchDirectionDown = 2,
    XTTouchDirectionUp = 3,
};

// Derived classes switch the recogniser on with the engine layer's setTouchEnabled(true) (or
// xtTouchEnabled(true): both work on the same switch). A derived class that declares its own
// xtTouchesBegan(engine::Touch*, engine::Event*) for a one-by-one listener hides these overloads;
// the recogniser still reaches them through XTLayer.
class XTLayer : public engine::Layer {
public:
    XTLayer() = default;
    ~XTLayer() override = default;

    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    virtual void xtTouchesBegan(const std::vector<engine::Touch*>& /*touches*/, engine::Event* /*event*/) {}
    virtual void xtTouchesMoved(const std::vector<engine::Touch*>& /*touches*/, engine::Event* /*event*/) {}
    virtual void xtTouchesEnded(const std::vector<engine::Touch*>& /*touches*/, engine::Event* /*event*/) {}
    virtual void xtTouchesBegan(engine::Vec2 /*position*/) {}
    virtual void xtTouchesMoved(engine::Vec2 /*position*/) {}
    virtual void xtTouchesEnded(engine::Vec2 /*position*/) {}
    virtual void xtTapGesture(engine::Vec2 /*position*/) {}
    virtual void xtDoubleTapGesture(engine::Vec2 /*position*/) {}
    virtual void xtLongTapGesture(engine::Vec2 /*position*/) {}
    virtual void xtSwipeGesture(XTTouchDirection /*direction*/, float /*distance*/, float /*speed*/) {}
    // The engine layer's own touch switch and dispatch mode, under the recogniser's names.
    virtual void xtTouchEnabled(bool on);
    virtual void xtTouchMode(engine::Layer::TouchMode mode);

    // Wall-clock milliseconds from the engine's time of day (which follows the frame clock).
    int64_t millisecondNow();
    // Ends a tap wait: reports a tap or a double tap, or nothing.
    void tapHandler(float dt);

private:
    // The first touch's point in this layer's own space.
    engine::Vec2 touchPoint(const std::vector<engine::Touch*>& touches) const;
    bool classifySwipe(float delta, float side, int32_t elapsed, XTTouchDirection towardsMinus,
                       XTTouchDirection towardsPlus);
    void countTap();

    XTTouchDirection _swipeDirection = XTTouchDirectionRight;
    float _swipeThreshold = 30;      // percent of the window side a swipe must exceed
    float _swipeTimeLimit = 500;     // milliseconds within which a swipe must end
    float _longTapThreshold = 2000;  // milliseconds from which a touch is a long tap
    float _tapWait = 250;            // milliseconds during which further taps are counted
    engine::Vec2 _startPoint;
    engine::Vec2 _endPoint;
    bool _moved = false;
    int32_t _startTime = 0;
    int32_t _tapCount = 0;
};

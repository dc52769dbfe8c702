#include "XTLayer.h"

#include <cmath>
#include <sys/time.h>

#include "engine/director.h"
#include "engine/platform.h"

using engine::Event;
using engine::Touch;
using engine::Vec2;

namespace {
// The low 32 bits of a millisecond stamp; differences of two of them wrap, as 32-bit time does.
int32_t low32(int64_t ms) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms))); }
int32_t since(int32_t start, int32_t now) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start));
}
}  // namespace

int64_t XTLayer::millisecondNow() {
    struct timeval tv {};
    engine::timeOfDay(&tv);
    return static_cast<int64_t>(tv.tv_sec) * 1000 + static_cast<int64_t>(tv.tv_usec) / 1000;
}

// ---- switches: the engine layer's own, so both ways of switching are interchangeable ----

void XTLayer::xtTouchEnabled(bool on) { setTouchEnabled(on); }

void XTLayer::xtTouchMode(engine::Layer::TouchMode mode) { setTouchMode(mode); }

void XTLayer::onExit() {
    // The recogniser stays off after the layer leaves, even when it comes back.
    xtTouchEnabled(false);
    engine::Layer::onExit();
}

// ---- one-by-one mode: each touch goes through the touch-list path as a list of one ----

bool XTLayer::onTouchBegan(Touch* touch, Event* event) {
    onTouchesBegan({touch}, event);
    return true;
}

void XTLayer::onTouchMoved(Touch* touch, Event* event) { onTouchesMoved({touch}, event); }
void XTLayer::onTouchEnded(Touch* touch, Event* event) { onTouchesEnded({touch}, event); }
void XTLayer::onTouchCancelled(Touch* touch, Event* event) { onTouchesCancelled({touch}, event); }

// ---- the recogniser ----

Vec2 XTLayer::touchPoint(const std::vector<Touch*>& touches) const {
    Vec2 gl = engine::Director::instance().convertToGL(touches.front()->getLocationInView());
    return convertToNodeSpace(gl);
}

void XTLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    if (touches.empty() || !touches.front()) return;
    _moved = false;
    _startTime = low32(millisecondNow());
    _startPoint = touchPoint(touches);
    xtTouchesBegan(_startPoint);
    xtTouchesBegan(touches, event);
}

void XTLayer::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
    if (touches.empty() || !touches.front()) return;
    _moved = true;
    xtTouchesMoved(touchPoint(touches));
    xtTouchesMoved(touches, event);
}

void XTLayer::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
    if (touches.empty() || !touches.front()) return;
    const int32_t elapsed = since(_startTime, low32(millisecondNow()));
    _endPoint = touchPoint(touches);
    const float dx = _startPoint.x - _endPoint.x;
    const float dy = _startPoint.y - _endPoint.y;
    const engine::Size win = engine::Director::instance().getWinSize();
    // Comparisons are strict: a diagonal move is never a swipe, nor is one of exactly 500 ms.
    const bool swiped = (std::fabs(dx) > std::fabs(dy) &&
                         classifySwipe(dx, win.width, elapsed, XTTouchDirectionRight, XTTouchDirectionLeft)) ||
                        (std::fabs(dy) > std::fabs(dx) &&
                         classifySwipe(dy, win.height, elapsed, XTTouchDirectionUp, XTTouchDirectionDown));
    if (!swiped) {
        if (static_cast<float>(elapsed) < _longTapThreshold) countTap();
        else xtLongTapGesture(_endPoint);
    }
    xtTouchesEnded(_endPoint);
    xtTouchesEnded(touches, event);
}

void XTLayer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {
    // A cancelled touch is neither classified nor reported.
}

bool XTLayer::classifySwipe(float delta, float side, int32_t elapsed, XTTouchDirection towardsMinus,
                            XTTouchDirection towardsPlus) {
    if (!(std::fabs(delta / side * 100.0f) > _swipeThreshold)) return false;
    if (!(static_cast<float>(elapsed) < _swipeTimeLimit)) return false;
    _swipeDirection = delta < 0 ? towardsMinus : towardsPlus;
    const float distance = std::fabs(delta);
    // Both ends in one frame: no time passed, so the speed is taken over one millisecond.
    const float speed = elapsed > 0 ? distance / static_cast<float>(elapsed) : distance;
    xtSwipeGesture(_swipeDirection, distance, speed);
    return true;
}

void XTLayer::countTap() {
    if (_tapCount == 0) {
        _startTime = low32(millisecondNow());
        scheduleMember(&XTLayer::tapHandler, _tapWait / 1000.0f, 1, 0.0f);
    }
    ++_tapCount;
}

void XTLayer::tapHandler(float) {
    unscheduleMember(&XTLayer::tapHandler);
    const int32_t taps = _tapCount;
    _tapCount = 0;
    if (taps == 1 && !_moved) xtTapGesture(_endPoint);
    else if (taps == 2) xtDoubleTapGesture(_endPoint);
}

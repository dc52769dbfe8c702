/*
 * Implements a sprite that one finger drags, two fingers scale and turn, and a touch ending on its
 * corner button removes. The touch handlers share a finger count and a drag flag, which decide
 * whether a move goes to drag or pinch. Close buttons are found by tag: a counter in the key-value
 * store numbers the sprites, and each button carries its sprite's number.
 */
#include "QIRGestureSprite.h"

#include <algorithm>
#include <cmath>

#include "GameGlobals.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"

using engine::Touch;
using engine::Vec2;

namespace {
const char* const kTagKey = "GestureTag";
constexpr int kCloseButtonZ = 100;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLayoutOffset = 44;  // the taller layout's offset, in window units

float angleOf(const Vec2& v) { return std::atan2(v.y, v.x); }
}  // namespace

QIRGestureSprite::QIRGestureSprite() {
    upperScale = meanFactor();
    lowerScale = meanFactor() / 2;
    setTouchEnabled(true);
}

QIRGestureSprite* QIRGestureSprite::create(const std::string& file) {
    auto* s = new (std::nothrow) QIRGestureSprite();
    if (!s) return nullptr;
    // A failed load is deleted directly, since the sprite has not yet been handed to the
    // autorelease pool.
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

QIRGestureSprite* QIRGestureSprite::create(const std::string& file, const std::string& closeFile) {
    QIRGestureSprite* s = create(file);
    if (!s) return nullptr;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // A stored count of 4 gives tag 5 and is saved as 5. The sprite and its button get the same
    // tag, which closeButton() relies on. If the button image fails to load, the sprite is still
    // returned, just without a button.
    const int tag = store.getIntegerForKey(kTagKey) + 1;
    engine::log("START TAG : %d", tag);
    store.setIntegerForKey(kTagKey, tag);
    s->setTag(tag);
    if (engine::Sprite* close = engine::Sprite::create(closeFile)) {
        const engine::Size size = s->getContentSize();
        close->setPosition(size.width, size.height);
        s->addChild(close, kCloseButtonZ, tag);
    }
    return s;
}

// The next sprite gets tag 1 again, and showing or hiding buttons then covers only the tags handed
// out since.
void QIRGestureSprite::ReloadGestures() {
    engine::KeyValueStore::instance().setIntegerForKey(kTagKey, 0);
    engine::KeyValueStore::instance().flush();
}

void QIRGestureSprite::setTouchEnabled(bool b) {
    if (b && !touchEnabled) {
        touchEnabled = true;
        registerWithTouchDispatcher();
    } else if (!b) {
        touchEnabled = false;
    }
}

// Registers nothing: touches reach the sprite only through whoever delivers them.
void QIRGestureSprite::registerWithTouchDispatcher() { (void)engine::Director::instance(); }

engine::Node* QIRGestureSprite::closeButton() const {
    return getTag() == engine::kInvalidTag ? nullptr : getChildByTag(getTag());
}

// Acts on the siblings under the same parent, not just on this sprite. Tags whose sprite is gone
// are skipped.
void QIRGestureSprite::setCloseButtonsVisible(bool visible) {
    engine::Node* parent = getParent();
    if (!parent) return;
    const int handedOut = engine::KeyValueStore::instance().getIntegerForKey(kTagKey);
    for (int tag = 1; tag <= handedOut; ++tag) {
        engine::Node* sprite = parent->getChildByTag(tag);
        if (engine::Node* button = sprite ? sprite->getChildByTag(tag) : nullptr) button->setVisible(visible);
    }
}

void QIRGestureSprite::HideCloseButton() { setCloseButtonsVisible(false); }
void QIRGestureSprite::ShowCloseButton() { setCloseButtonsVisible(true); }
void QIRGestureSprite::RemoveParent() { removeFromParent(); }

// ---- touches: points in window coordinates, origin bottom-left ----

void QIRGestureSprite::ccTouchesBegan(const std::vector<Touch*>& touches, engine::Event*) {
    if (touches.empty() || !touches.front()) return;
    touchPoint = touches.front()->getLocation();
    fingers += static_cast<int>(touches.size());
    // A second finger ends the drag, though one landing on the sprite sets the flag again. Moves
    // still drag only while the count is exactly 1.
    if (fingers > 1) dragOn = false;
    if (getBoundingBox().containsPoint(touchPoint)) {
        dragOn = true;
        // Keeps the sprite from jumping to the finger: with the sprite at (400, 500) and a touch
        // at (380, 470) the offset is (20, 30), so a move to (390, 480) puts it at (410, 510).
        grabOffset = getPosition() - touchPoint;
    }
}

void QIRGestureSprite::ccTouchesMoved(const std::vector<Touch*>& touches, engine::Event*) {
    if (touches.empty() || !touches.front()) return;
    const Vec2 point = touches.front()->getLocation();
    if (getBoundingBox().containsPoint(point) && touches.size() == 2) {
        touchPoint = point;
        pinch(touches);
    } else if (fingers == 1 && dragOn) {
        touchPoint = point;
        drag();
    }
}

void QIRGestureSprite::pinch(const std::vector<Touch*>& touches) {
    firstTouch = touches[0];
    secondTouch = touches[1];
    const float now = firstTouch->getLocation().distance(secondTouch->getLocation());
    const float before = firstTouch->getPreviousLocation().distance(secondTouch->getPreviousLocation());
    // Fingers at the same point would give a zero distance, so the scale is then left as it is
    // instead of dividing by zero.
    const float ratio = (now <= 0 || before <= 0) ? 1.0f : now / before;
    const float m = meanFactor();
    // The wide limits come first, then the sprite's own. With the constructor's bounds, 0.9 m
    // times a ratio of 1.5 is 1.35 m and ends at m.
    float scale = std::min(std::max(getScale() * ratio, 0.25f * m), 3.0f * m);
    if (engine::Node* close = closeButton()) close->setScale(1.0f);
    if (scale > upperScale) scale = upperScale;
    else if (scale < lowerScale) scale = lowerScale;
    if (!scaleOff) setScale(scale);

    Vec2 previous = firstTouch->getPreviousLocation();
    if (isIphone5) previous.y -= kLayoutOffset;
    const float angleNow = -angleOf(touchPoint - getPosition()) * kDegreesPerRadian;
    const float angleBefore = -angleOf(previous - getPosition()) * kDegreesPerRadian;
    // Adds the first finger's change of angle around the sprite; the negated angles make a
    // counterclockwise quarter turn count as -90. The sum also grows while rotateOff is set, and
    // the next allowed pinch applies it whole.
    turn -= angleBefore - angleNow;
    if (!rotateOff) setRotation(turn);
}

void QIRGestureSprite::drag() {
    engine::log("location.X : %3f", touchPoint.x);
    dragTarget = touchPoint + grabOffset;
    if (moveOff) return;
    // Each axis follows the finger only inside its own band.
    const float sx = xFactor(), sy = yFactor();
    // The bands test the finger, not the sprite. With both factors at 1, a finger at (100, 500)
    // moves the sprite in y only.
    if (touchPoint.y >= 300 * sy && touchPoint.y <= 900 * sy) setPositionY(dragTarget.y);
    if (touchPoint.x >= 130 * sx && touchPoint.x <= 650 * sx) setPositionX(dragTarget.x);
}

void QIRGestureSprite::ccTouchesEnded(const std::vector<Touch*>& touches, engine::Event*) {
    if (touches.empty() || !touches.front()) return;
    touchPoint = touches.front()->getLocation();
    fingers -= static_cast<int>(touches.size());
    bool closing = false;
    if (dragOn) {
        engine::Node* close = closeButton();
        // The button's box is in the sprite's own coordinates, so the touch point is converted
        // before the test.
        closing = close && close->isVisible() && close->getBoundingBox().containsPoint(convertToNodeSpace(touchPoint));
    }
    dragOn = false;
    engine::log("touchcount%d", fingers);
    // Last: removing may release this sprite.
    if (closing) removeFromParent();
}

// Cancelled touches must leave the count too, or the next single finger would make it 2 and could
// not drag.
void QIRGestureSprite::ccTouchesCancelled(const std::vector<Touch*>& touches, engine::Event*) {
    fingers -= static_cast<int>(touches.size());
}

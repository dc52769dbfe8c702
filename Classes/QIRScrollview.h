#pragma once
// The scroll widgets: a strip of image buttons that a finger drags and flings along one axis
// (QIRScroll), and the menu inside it, whose buttons fire only on a tap or a short drag so that
// dragging the strip presses nothing (QIRScrollingMenu).
#include <cstdarg>
#include <vector>

#include "engine/event.h"
#include "engine/layer.h"
#include "engine/menu.h"

class QIRButtonImage;

// The strip's axis.
enum SlideDirection { SlideDirectionVertical = 0, SlideDirectionHorizontal = 1 };

class QIRScrollingMenu : public engine::Menu {
public:
    static QIRScrollingMenu* create(engine::MenuItem* first, ...);
    static QIRScrollingMenu* createWithItems(engine::MenuItem* first, va_list rest);
    static QIRScrollingMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    static QIRScrollingMenu* create();
    ~QIRScrollingMenu() override;
    bool initWithArray(const std::vector<engine::MenuItem*>& items);

    // The menu's own listener, which does not swallow touches.
    void setTouchEnabled(bool on) override;
    void cleanup() override;
    void onExit() override;
    // Colour and opacity are passed down to the buttons.
    void setOpacity(uint8_t o) override;
    void setColor(const engine::Color3B& c) override;

    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event);

    bool isTracking() const { return tracking; }

private:
    engine::MenuItem* itemUnder(engine::Touch* touch) const;
    bool firesAt(float endedX) const;

    engine::Vec2 touchLocation;
    engine::Vec2 endLocation;
    float beganX = 0, endX = 0, lastMovedX = 0;
    engine::Size winSize;
    bool tracking = false;
    engine::MenuItem* trackedItem = nullptr;
    engine::TouchOneByOneListener* listener = nullptr;
};

class QIRScroll : public engine::Layer {
public:
    static constexpr int kMaxButtons = 200;  // one lock slot per button

    static QIRScroll* create(const std::vector<QIRButtonImage*>& buttons, int spacing, engine::Vec2 origin,
                             SlideDirection direction);
    bool initWithButtons(const std::vector<QIRButtonImage*>& buttons, int spacing, engine::Vec2 origin,
                         SlideDirection direction);

    void moveToNextPage();
    void moveToPreviousPage();
    void resetPosition();
    // Counted from 1, both ends included.
    void addLock(int first, int last);
    // Counted from 0.
    void removeLock(int index);
    void removeLocks();
    void applyHidden(bool hidden);
    void touchOff(bool off);
    void offScrolling(bool off);
    int fetchCount() const { return static_cast<int>(count); }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    QIRScrollingMenu* menu() const { return stripMenu; }
    float halfLength() const { return half; }

private:
    bool horizontal() const { return direction == SlideDirectionHorizontal; }
    // The strip's coordinate along its axis, and across it.
    float along(const engine::Vec2& p) const { return horizontal() ? p.x : p.y; }
    float across(const engine::Vec2& p) const { return horizontal() ? p.y : p.x; }
    bool inBand(const engine::Vec2& p, float halfWidth) const;
    void moveStripTo(float duration, const engine::Vec2& to);
    engine::Vec2 startPoint() const;
    engine::Vec2 endPoint() const;

    QIRButtonImage* locks[kMaxButtons] = {};
    engine::Vec2 stripPosition;
    engine::Vec2 previousPoint;
    engine::Vec2 origin;
    SlideDirection direction = SlideDirectionHorizontal;
    QIRScrollingMenu* stripMenu = nullptr;
    float cellWidth = 0, cellHeight = 0;
    float spacing = 0;
    float count = 0;
    float half = 0;
    float bandLow = 0, bandHigh = 0;
    bool isTouchOff = false, touchingStrip = false, scrollingOff = false;
    engine::Vec2 lastDelta;
};

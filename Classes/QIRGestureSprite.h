#pragma once
// A sprite that one finger drags, two fingers pinch and turn, and that may carry a close button
// that removes it. Nothing registers it for touches: a user delivers all-at-once touch events
// to its ccTouches handlers.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

class QIRGestureSprite : public engine::Sprite {
public:
    static QIRGestureSprite* create(const std::string& file);
    // Also hands out a close button: the sprite and its button share the next "GestureTag".
    static QIRGestureSprite* create(const std::string& file, const std::string& closeFile);
    // Starts the count of handed-out close buttons again.
    static void ReloadGestures();

    QIRGestureSprite();
    ~QIRGestureSprite() override = default;
    // Empty on purpose: the sprite never enters the stage on its own account.
    void onEnter() override {}
    void onExit() override {}

    virtual void ccTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void ccTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void ccTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void ccTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    void HideCloseButton();
    void ShowCloseButton();
    void RemoveParent();
    // The names are crossed: SetMaxScale sets the lower limit, SetMinScale the upper one.
    void SetMaxScale(float s) { lowerScale = s; }
    void SetMinScale(float s) { upperScale = s; }
    void SetScaleOff(bool b) { scaleOff = b; }
    void SetRotateOff(bool b) { rotateOff = b; }
    void SetMoveOff(bool b) { moveOff = b; }
    void setTouchEnabled(bool b);
    bool isTouchEnabled() const { return touchEnabled; }
    void registerWithTouchDispatcher();

    int fingerCount() const { return fingers; }
    bool isDragging() const { return dragOn; }

private:
    engine::Node* closeButton() const;
    void setCloseButtonsVisible(bool visible);
    void pinch(const std::vector<engine::Touch*>& touches);
    void drag();

    bool dragOn = true;
    int fingers = 0;
    engine::Vec2 touchPoint;
    engine::Touch* firstTouch = nullptr;
    engine::Touch* secondTouch = nullptr;
    float turn = 0;
    engine::Vec2 grabOffset;
    engine::Vec2 dragTarget;
    float upperScale = 1;
    float lowerScale = 0.5f;
    bool scaleOff = false, rotateOff = false, moveOff = false;
    bool touchEnabled = false;
};

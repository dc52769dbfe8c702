#pragma once
// The main screen the splash opens: an empty screen that reports itself to the analytics
// service and logs where touches end. Nothing in the running game reaches it.
#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/scene.h"

class MainScreen : public engine::Layer {
public:
    static constexpr const char* kScreenName = "Lanternfold : MainScreen";
    static constexpr int kPopupTag = 2373;  // a pop-up child the back key closes

    static MainScreen* create();
    static engine::Scene* createScene();
    ~MainScreen() override;
    void update(float dt) override;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;
    using engine::Layer::onTouchesBegan;
    using engine::Layer::onTouchesEnded;
    using engine::Layer::onTouchesMoved;
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    void EnabledKeyBack(float dt);
    void DisableKeyBack();
    void EnableTouch();
    void DisableTouch();
    void Start_Vocal(float dt);
    void Entry_Sound();
    void Tap_Sound();

    engine::Vec2 lastTouch() const { return touchPoint; }

private:
    void storeTouch(engine::Touch* touch);

    engine::KeyboardListener* keyListener = nullptr;
    engine::TouchOneByOneListener* touchListener = nullptr;
    engine::Vec2 touchPoint;  // the last touch, in the screen's own coordinates
};

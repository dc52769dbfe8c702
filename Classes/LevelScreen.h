#pragma once
// The level chooser: the toy-repair panel leads to the shop counter, the jigsaw panel to the
// first shape puzzle, the back button to the title. Every other part of the game returns here.
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"

class QIRImage;
class QIRLayer;

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static LevelScreen* create();
    ~LevelScreen() override;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;
    virtual bool ccTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesEnded(engine::Touch* touch, engine::Event* event);

    void settoy(float dt);
    void unsettoy(float dt);
    void button_toy_anim(float dt);
    void loadToyView(float dt);
    void loadjikshowView(float dt);

    // What a test looks at.
    QIRLayer* jigsawPanelLayer() const { return jigsawLayer; }
    QIRImage* piece(int index) const { return pieces[index]; }
    engine::Vec2 slot(int index) const { return slots[index]; }
    int lastShuffle() const { return lastDraw; }

private:
    void buildNodes();
    void registerListeners();
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    // A click and a pulse on a panel's layer, then the switch half a second later.
    void pulse(QIRLayer* layer);

    QIRImage* background = nullptr;
    QIRLayer* toyLayer = nullptr;
    QIRLayer* jigsawLayer = nullptr;
    QIRImage* toyPanel = nullptr;
    QIRImage* jigsawPanel = nullptr;
    QIRImage* backButton = nullptr;
    QIRImage* decorations[3] = {nullptr, nullptr, nullptr};
    QIRImage* pieces[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Vec2 slots[4];  // where each piece fits, window values
    int lastDraw = 0;       // the last piece shuffle drawn, 1 to 4
    engine::KeyboardListener* keyListener = nullptr;
};

#pragma once
// A confirmation panel over a dimmed backdrop: start over (portrait) or quit (landscape) with
// yes and no, or, as the well-done variant, level and replay. It makes room for the Java side's
// small advertisement while one is loaded. Nothing in the running game opens it.
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"

class QIRImage;
class QIRLayer;
class TextSprite;

class ExitPopup : public engine::Layer {
public:
    enum class Kind { Confirm, WellDone };
    static constexpr const char* kScreenName = "Lanternfold : ExitPopup";

    static ExitPopup* create(Kind kind = Kind::Confirm);
    static engine::Scene* scene(Kind kind = Kind::Confirm);
    explicit ExitPopup(Kind kind) : kind(kind) {}
    ~ExitPopup() override;
    bool init() override;
    void update(float dt) override;
    void onKeyReleased(int key, engine::Event* event) override;

    void EnableKeys(float dt);
    void onYes();
    void onNo();
    void onLevel();
    void onReplay();

    bool makesRoomForAd() const { return adShown; }

private:
    struct Button {
        QIRImage* sprite;
        void (ExitPopup::*action)();
    };
    void build();
    void addButton(int index, const char* picture, float dx, void (ExitPopup::*action)());
    bool touchBegan(engine::Touch* touch);

    Kind kind;
    QIRLayer* backdrop = nullptr;
    engine::Node* content = nullptr;  // the panel, its text and its buttons, moved as one
    QIRImage* panel = nullptr;
    TextSprite* message = nullptr;
    Button buttons[2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    bool adShown = false;
    engine::KeyboardListener* keyListener = nullptr;
};

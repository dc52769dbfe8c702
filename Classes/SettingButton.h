#pragma once
// The settings layer every scene carries: it sets the volumes from the sound switch when it is
// made, and any released key takes the game back to the level chooser. Its fan of five buttons
// lies far outside the window, so nothing of it is seen or touched.
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"

class QIRButton;
class QIRButtonImage;

class SettingButton : public engine::Layer {
public:
    static SettingButton* create();
    static engine::Scene* scene();
    ~SettingButton() override;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;

    void SoundAction(engine::Ref* sender);
    void LevelAction(engine::Ref* sender);
    void HomeAction(engine::Ref* sender);
    void ShareAction(engine::Ref* sender);
    void SettingAction(engine::Ref* sender);
    void SettingEnable(float dt);
    void SettingDisable(float dt);
    void SettingHide();
    void SettingShow();

private:
    QIRButton* parkedMenu(QIRButtonImage* item);
    void applyVolumes();
    void openFan();
    void closeFan();

    bool isOpen = false;
    QIRButtonImage* soundItem = nullptr;
    QIRButtonImage* levelItem = nullptr;
    QIRButtonImage* homeItem = nullptr;
    QIRButtonImage* shareItem = nullptr;
    QIRButtonImage* gearItem = nullptr;
    QIRButton* soundMenu = nullptr;
    QIRButton* levelMenu = nullptr;
    QIRButton* homeMenu = nullptr;
    QIRButton* shareMenu = nullptr;
    QIRButton* gearMenu = nullptr;
    engine::KeyboardListener* keyListener = nullptr;
};

#pragma once
// The title: the game's name and a toy drop in, a spring box bursts open, and the play button
// leads through a colour fade to the level chooser. Its settings drawer holds the sound switch
// and the share button.
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"

class QIRButton;
class QIRButtonImage;
class QIRImage;
class QIRLayer;

class HomeScreen : public engine::Layer {
public:
    // The tags of the drawer's items.
    enum DrawerTag { kGearTag = 1000, kSoundTag = 1002, kShareTag = 1003, kSecondShareTag = 1004, kBlankTag = 10005 };
    static constexpr const char* kShotFile = "Image_Save.png";

    static engine::Scene* scene();
    static HomeScreen* create();
    ~HomeScreen() override;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;
    virtual bool ccTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Timers and buttons of the title.
    void textload(float dt);
    void btnload();
    void openBox(float dt);
    void randomJally(float dt);
    void onPlay(engine::Ref* sender);
    void play(float dt);
    void onShopAction(engine::Ref* sender);
    void shop(float dt);
    void onMoreAction(engine::Ref* sender);
    void onSoundAction(engine::Ref* sender);
    void titlesoundflag(float dt);
    void touchOffMethod();
    void touchOnMethod();

    // The settings drawer.
    void create_SettingPanel();
    void ActionOnSettingPanel(engine::Ref* sender);
    void HideSettingPanel();
    void ShowSettingPanel();
    void EnabledPanel(float dt = 0);
    void DisabledPanel();
    void More_delay(float dt);
    void TouchEnable(float dt);

    // What a test looks at: the drawer, the buttons and the spring figure.
    int drawerOpen() const { return isDrawerOpen; }
    QIRButtonImage* drawerItem(int index) const { return drawerItems[index]; }
    QIRButtonImage* playButton() const { return playItem; }
    QIRImage* springBody() const { return body; }

private:
    void buildTitle();
    void buildSpringBox();
    void applySoundState();
    void registerListeners();
    void drawerClick();
    void openDrawer();
    void closeDrawer();
    void share();
    // Draws the title's scene into "Image_Save.png" in the writable path; false when it fails.
    bool saveScreenshot();
    engine::Vec2 touchPoint(engine::Touch* touch) const;

    // The drawer: its last click, open or closed, its items (gear, sound switch, share button,
    // second share item, blank item) and their menu.
    unsigned drawerClickId = 0;
    int isDrawerOpen = 0;
    QIRButtonImage* drawerItems[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QIRButton* drawerMenu = nullptr;

    QIRImage* background = nullptr;
    QIRImage* title = nullptr;
    int titleLock = 0;  // 1 while a title tap may not speak the title line again
    QIRButtonImage* playItem = nullptr;
    QIRButton* playMenu = nullptr;
    QIRButtonImage* moreItem = nullptr;
    QIRButton* moreMenu = nullptr;
    QIRButtonImage* shopItem = nullptr;
    QIRButton* shopMenu = nullptr;
    QIRButtonImage* soundItem = nullptr;
    QIRButton* soundMenu = nullptr;
    QIRLayer* boxLayer = nullptr;
    QIRImage* leftHand = nullptr;
    QIRImage* rightHand = nullptr;
    QIRImage* leftEye = nullptr;
    QIRImage* rightEye = nullptr;
    QIRImage* body = nullptr;
    QIRImage* box = nullptr;
    QIRImage* lid = nullptr;
    QIRImage* fallingToy = nullptr;
    int shakeCounter = 0;  // which button shakes next
    engine::KeyboardListener* keyListener = nullptr;
};

#pragma once
// The sticker repair: two torn spots on the teddy. For each, the child takes a sticker from the
// sticker button, drags it onto the spot, picks one of twenty pictures in the chooser that opens,
// and taps the placed sticker, which opens the sticker close-up. The chosen numbers go to
// stiker_1 and stiker_2 for the repaired teddy on the counter. Other teddy kinds are this scene
// over a look of their own.
#include <array>
#include <vector>

#include "HandOver.h"
#include "Taddy_Frame.h"
#include "engine/scene.h"

class QIRButton;
class QIRButtonImage;
class SettingButton;

// The settings layer of the running teddy sticker repair (null when there is none).
extern SettingButton* setting_btn_new;

struct TaddyStikerSpot {
    TaddyPicture tuft;  // the stuffing showing, where the sticker goes
    float tuftScale = 1;
    TaddyPoint target;
    HandOver* chosen = nullptr;  // the global that keeps the spot's sticker number
    const char* successLog = nullptr;
};

struct TaddyStikerLook {
    TaddyFrameLook frame;  // four layers: tray, teddy, work, chooser
    int workLayer = 2, chooserLayer = 3;
    TaddyPicture button;   // its place is where a sticker is taken and slides back to
    std::array<TaddyStikerSpot, 2> spots;
    TaddyPoint secondArrowFirst, secondArrowSecond;  // the drop arrow beside the second spot
    // Where the settings layer waits while the chooser is open: x by the x factor, y by the y
    // factor only when asked.
    TaddyPoint settingsAway{5000000, 50000};
    bool settingsAwayScalesY = false;
    TaddyPicture chooserBackground, chooserFrame, cancel;
    std::array<TaddyPoint, 20> choices;  // menu places, by sticker number from 1
    bool choicesStretched = false;       // by the two factors rather than by the mean one
    bool choicesPulseAtBoardSizeOnly = false;  // only in a window of exactly 768 by 1024
    bool secondArrowJumps = false;  // placed at `secondArrowAt` first, rather than moving from where it is
    TaddyPoint secondArrowAt;
};

class Taddy_Stiker : public SceneOf<Taddy_Stiker, Taddy_Frame> {
public:
    static const TaddyStikerLook& bearLook();

    explicit Taddy_Stiker(const TaddyStikerLook& look = bearLook()) : SceneOf(look.frame), sticker_(look) {}
    ~Taddy_Stiker() override = default;
    bool xtTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    void Show_Menu_Stiker();
    void Sticker_Selectin_Fun(engine::Ref* button);
    void CancelAction(engine::Ref* button);
    void hideBtn();

    int placedWord() const { return placed_; }
    bool chooserOpen() const { return chooserOpen_; }
    QIRImage* stickerButton() const { return button_; }
    QIRImage* sticker(int spot) const { return spot >= 1 && spot <= 2 ? stickers_[spot - 1] : nullptr; }
    engine::Layer* chooser() const { return chooserLayer_; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    bool buildChooser();
    // A button in a one-item menu at a design point, scaled by the mean factor (or stretched)
    // and pulsing when asked.
    QIRButton* addChoice(engine::Node* parent, QIRButtonImage* item, const TaddyPoint& at, bool stretched = false,
                         bool pulses = true);
    void takeSticker();
    void tapPlacedSticker(int spot);
    void land(int spot);
    void closeChooser();
    void pulse(engine::Node* button) const;

    const TaddyStikerLook& sticker_;
    engine::Layer* chooserLayer_ = nullptr;
    QIRImage* button_ = nullptr;
    std::array<QIRImage*, 2> tufts_{};
    std::array<QIRImage*, 2> targets_{};
    std::array<QIRImage*, 2> stickers_{};
    engine::Vec2 home_;
    QIRButtonImage* cancelItem_ = nullptr;
    QIRButton* cancelMenu_ = nullptr;
    std::vector<QIRButtonImage*> choiceItems_;
    std::vector<QIRButton*> choiceMenus_;
    int placed_ = 0;
    bool chooserOpen_ = false;
};

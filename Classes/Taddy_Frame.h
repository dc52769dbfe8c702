#pragma once
// What every teddy-family repair scene shares: the bench (background, panel, trays), the teddy
// in its container layer, the bobbing hint arrows, the settings layer and the listeners, the
// drag protocol with the step it is at and the item in hand, the step sparkles, the needle's hand-over to the
// seam close-up, and the celebration that pops the scene and tells the counter. It is the teddy
// family's use of the repair frame: its look is turned into the frame's table once, and a scene
// is its own steps over a look: the table of its pictures, positions and voice lines.
#include <vector>

#include "RepairFrame.h"
#include "Taddy_Body.h"
#include "XTLayer.h"

class SettingButton;

// The teddy family's names for the frame's arrows and voices.
using TaddyArrow = RepairArrow;
using TaddyVoice = RepairVoice;
// The usual arrows: the first bobs 10 units down and up, the second, mirrored, right and left.
inline TaddyArrow taddyPickArrow(float x, float y) { return pickArrow(x, y); }
inline TaddyArrow taddyDropArrow(float x, float y) { return dropArrow(x, y); }

// When touching a tool plays the click: only when it is taken, whenever the resting tool is
// touched (taken or not), or at any touch inside its box, even while it slides home.
enum class TaddyClick { OnGrab, OnStillTouch, OnAnyTouch };

struct TaddyFrameLook {
    const Taddy_Body* body = nullptr;
    std::vector<int> missing;            // body rows hidden at the start
    std::vector<int> leftOut;            // body rows the scene does not draw at all
    std::vector<TaddyExtra> bodyExtras;  // the scene's own pictures among the parts
    int settingsZ = 500;
    SettingButton** settingsGlobal = nullptr;  // where the scene publishes its settings layer
    bool hidesPopup = true;
    std::vector<TaddyVoice> voices;
    int layers = 1;      // container layers, each at z 10
    int bodyLayer = 0;   // the one that holds the teddy
    int trayLayer = -1;  // the one that holds the panel and trays; -1: the scene layer
    int arrowLayer = 0;
    bool cupboard = false;        // the workshop's cupboard and shelf beside the back wall
    std::vector<float> trays;     // x of each tray, at y 70
    std::vector<int> followingEyes;  // body rows that lean towards the finger
    TaddyArrow arrow1, arrow2;
    const char* needleSound = "Hand.m4a";
    const char* praise = nullptr;
    bool parksOnCompletion = false;  // step and drag to 1000 and the arrows parked first
    bool stickerRepair = false;      // count_stiker cleared when it starts and when it ends
};

class Taddy_Frame : public RepairFrame<XTLayer> {
public:
    explicit Taddy_Frame(const TaddyFrameLook& look) : RepairFrame(repairLook(look)), look_(look) {}
    ~Taddy_Frame() override = default;
    // The gesture layer's own hooks of these names stay reachable.
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    virtual bool xtTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void xtTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void xtTouchesEnded(engine::Touch* touch, engine::Event* event);

    QIRImage* part(int row) const;

    // The frame's table for a teddy look.
    static RepairLook repairLook(const TaddyFrameLook& look);

protected:
    // Runs 1.0 s after the needle reached its seam.
    virtual void lineStep() {}
    // A touch on `tool`: the click its rule asks for, and the grab when the tool rests and the
    // step `admits` it (a second click with it when `clicksTwice`). True when it was taken.
    bool offer(const engine::Node* tool, TaddyClick click, bool admits, int code, bool clicksTwice = false);

    bool touchesBegan(engine::Touch* touch, engine::Event* event) override { return xtTouchesBegan(touch, event); }
    void touchesMoved(engine::Touch* touch, engine::Event* event) override { xtTouchesMoved(touch, event); }
    void touchesEnded(engine::Touch* touch, engine::Event* event) override { xtTouchesEnded(touch, event); }
    void starting() override;
    bool buildFigure() override;
    void celebrating() override;

    // The needle is on its seam: the line step in 1.0 s, the success line (`times` over), the
    // seam close-up now. Once only.
    void needleReached(const char* successLog, int times = 1);
    bool closeUpOpened() const { return closeUpOpened_; }

    const TaddyFrameLook& look_;
    std::vector<QIRImage*> parts_;
    std::vector<QIRImage*> bodyExtras_;

private:
    void leanEyes();
    void eyesHome();

    std::vector<engine::Vec2> eyeHomes_;
    bool closeUpOpened_ = false;
};

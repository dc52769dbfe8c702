#pragma once
// What every teddy-family repair scene shares: the bench (background, panel, trays), the teddy
// in its container layer, the bobbing hint arrows, the settings layer and the listeners, the
// drag protocol with its step and drag words, the step sparkles, the needle's hand-over to the
// seam close-up, and the celebration that pops the scene and tells the counter. A scene is its
// own steps over a look: the table of its pictures, positions and voice lines.
#include <vector>

#include "Taddy_Body.h"
#include "XTLayer.h"

class SettingButton;

// A hint arrow at a design point that bobs for ever between two others.
struct TaddyArrow {
    TaddyPoint at, first, second;
    bool mirrored = false;
};
// The usual arrows: the first bobs 10 units down and up, the second, mirrored, right and left.
TaddyArrow taddyPickArrow(float x, float y);
TaddyArrow taddyDropArrow(float x, float y);

// A voice line played when the scene is built, or `delay` seconds later.
struct TaddyVoice {
    const char* file = nullptr;
    float delay = 0;
};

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
    bool cupboard = false;        // "Zoom_Cupboard.png" and "Zoom_Shelf.png" beside the background
    std::vector<float> trays;     // x of each tray, at y 70
    std::vector<int> followingEyes;  // body rows that lean towards the finger
    TaddyArrow arrow1, arrow2;
    const char* needleSound = "Hand.m4a";
    const char* praise = nullptr;
    bool parksOnCompletion = false;  // step and drag to 1000 and the arrows parked first
    bool stickerRepair = false;      // count_stiker cleared when it starts and when it ends
};

class Taddy_Frame : public XTLayer {
public:
    explicit Taddy_Frame(const TaddyFrameLook& look) : look_(look) {}
    ~Taddy_Frame() override;
    void update(float dt) override;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;
    virtual bool xtTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void xtTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void xtTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Pops the scene and tells the counter, once.
    void EndScene();

    int stepWord() const { return step_; }
    int dragWord() const { return drag_; }
    QIRImage* part(int row) const;
    QIRImage* firstArrow() const { return arrow1_; }
    QIRImage* secondArrow() const { return arrow2_; }
    engine::ParticleSystem* particleSystem() const { return particle_; }
    const engine::Vec2& touchPoint() const { return touchPoint_; }

protected:
    // The scene's marks, targets and tools, after the teddy and before the arrows.
    virtual bool buildScene() = 0;
    virtual void touchBegan() {}
    virtual void touchMoved() {}
    virtual void touchEnded() {}
    // Runs 1.0 s after the needle reached its seam.
    virtual void lineStep() {}

    // A stretched sprite in container `layer` (-1: the scene layer).
    QIRImage* add(int layer, const char* file, float x, float y, float k = 1);
    QIRImage* add(int layer, const TaddyPicture& p, float k = 1) { return add(layer, p.file, p.x, p.y, k); }
    // A hidden "Icon-Small.png" drop target.
    QIRImage* addTarget(int layer, const TaddyPoint& at);
    engine::Node* layer(int index);

    // The grab test: the tool's box holds the touch point (and it stands still, when asked).
    bool touching(const engine::Node* tool, bool mustBeStill) const;
    // The tool follows the finger.
    void carry(engine::Node* tool) const;
    bool reaches(const engine::Node* tool, const engine::Node* target) const;
    // A grab: the click, the drag word, the drop arrow instead of the pick arrow.
    void take(int code);
    // A touch on `tool`: the click its rule asks for, and the grab when the tool rests and the
    // step `admits` it (a second click with it when `clicksTwice`). True when it was taken.
    bool offer(const engine::Node* tool, TaddyClick click, bool admits, int code, bool clicksTwice = false);
    // A miss: the pick arrow back, nothing held, the tool slides home in 0.5 s.
    void letGo(engine::Node* tool, const engine::Vec2& home);
    void showPickArrow();
    void showDropArrow();
    // Arrow 1 bobs 10 units down and up about `at`; placed there first, or gliding there.
    void aimPickArrow(const TaddyPoint& at, bool jump);
    // "partical-2.m4a" (when asked) and the "dogIsClean.plist" burst at the target.
    void sparkle(const engine::Node* target, bool withSound = true);
    // The needle is on its seam: the line step in 1.0 s, the seam close-up now. Once only.
    void needleReached(const char* successLog);
    bool closeUpOpened() const { return closeUpOpened_; }

    const TaddyFrameLook& look_;
    engine::Vec2 touchPoint_;
    std::vector<QIRImage*> parts_;
    std::vector<QIRImage*> bodyExtras_;
    SettingButton* settings_ = nullptr;
    QIRImage* arrow1_ = nullptr;
    QIRImage* arrow2_ = nullptr;
    engine::ParticleSystem* particle_ = nullptr;
    int step_ = 0;
    int drag_ = 0;

private:
    bool addSettings();
    void playVoices();
    bool makeLayers();
    bool addBench();
    bool buildBody();
    bool addArrows();
    void leanEyes();
    void eyesHome();
    void celebrate();
    void hold(int code);

    engine::KeyboardListener* keyListener_ = nullptr;
    std::vector<engine::Layer*> layers_;
    std::vector<engine::Vec2> eyeHomes_;
    bool built_ = true;
    bool closeUpOpened_ = false;
    bool completing_ = false;
    bool ended_ = false;
};

#pragma once
// The frame every toy's repair scene stands in, whatever the toy: the room, the settings layer,
// the container layers, the intro voices, the step bursts and confetti, the drag of a tool or
// part to its target with the glide home, the finish that celebrates, praises, pops the scene 3 s
// later and tells the counter (COUSTOM_FLAG 100) once, and the back key that leaves for one level
// chooser.
//
// How a new toy's repair scene uses it:
//  - derive from SceneOf<MyScene, RepairFrame<engine::Layer>> (a plain layer) or
//    SceneOf<MyScene, RepairFrame<XTLayer>> (a gesture layer) and hand the constructor a
//    RepairLook: the table of the scene's room, layers, voices, bursts and finish;
//  - build the toy and the tools in buildScene() (add(), addTarget(), layer(i));
//  - play in the hooks touchBegan(), touchMoved(), touchEnded() with touchPoint(), the step the
//    repair is at (step_) and the item in hand (heldItem_), and the drag steps: touching(),
//    grab() or take(), carry(), reaches(), letGo(), fireStep();
//  - end the repair with finish() (BACK_CUT 100 now), or with Start_Particle(), the two-stage
//    confetti finish whose second stage (Stop_Particle()) sets BACK_CUT 100 0.8 s later; a
//    close-up may set BACK_CUT 100 itself. The frame's update sees it, celebrates once and ends
//    the scene.
//
// The kit (RepairFrame, CloseUpFrame, ToyScene, Loupe, FigureTable, Confetti, SceneKit,
// HandOver) includes only itself, the engine and these services of the game's shell:
// GameGlobals.h (hand-over globals, design factors), GameAssets.h (shared asset names),
// QIRImage.h (the toolkit's wrappers), XTLayer.h (the gesture layer), SettingButton.h (the
// settings layer), demoClass.h (the promotion switches) and Navigation.h (the way out). It
// never names a scene or a hub screen.
#include <string>
#include <utility>
#include <vector>

#include "Confetti.h"
#include "GameAssets.h"
#include "SceneKit.h"
#include "ToyScene.h"
#include "engine/event.h"
#include "engine/layer.h"

class QIRImage;
class SettingButton;
namespace engine {
class ParticleSystem;
}

// A picture of the room, stretched, in container `layer` (-1: the scene layer), at z 0.
struct RoomPicture {
    const char* file = nullptr;
    float x = 0, y = 0;
    int layer = -1;
};

// A container layer on the scene layer; made in table order.
struct RepairLayer {
    int z = 10;
    bool halfWindow = false;  // content size half the window: it turns and grows about (192, 256)
    float scale = 1;          // 0: hidden until the scene grows it
};

// A voice line played when the scene is built, or `delay` seconds later.
struct RepairVoice {
    const char* file = nullptr;
    float delay = 0;
};

// The burst of a finished step. Made when fired (at the target, scaled by the mean factor) or, when
// `made` is set, once in init, stopped, and restarted where each step puts it.
struct StepBurstLook {
    const char* file = nullptr;
    const char* sound = nullptr;
    bool made = false;
    int layer = -1;
    int z = 4000;
};

// The two-stage confetti finish: the sides now, the top 0.8 s later with BACK_CUT 100.
struct ConfettiLook {
    bool used = false;
    int z = 200;
    const char* sound = GameAssets::kConfettiSound;
    std::vector<Confetti::Shot> sides = Confetti::sidesAsMade();
    std::vector<Confetti::Shot> top = Confetti::topShots();
};

// What the frame does once it sees BACK_CUT at 100.
struct FinishLook {
    bool stopsEffects = true;         // all effects stop as the celebration starts
    bool stopsEffectsAtEnd = false;   // ... or as the scene ends
    const char* praise = nullptr;     // one line
    std::vector<const char*> praiseDraws;  // or a line drawn by arc4random() % size
    bool praiseFirst = true;          // the praise before the sound and burst
    const char* sound = nullptr;
    const char* burst = nullptr;      // at `burstAt`, mean-scaled, for `burstSeconds`
    DesignPoint burstAt{384, 512};
    int burstZ = 20;
    float burstSeconds = 2;
    float endDelay = 3;
};

// The hint arrows of a pick-and-drop scene: the first points at what to pick up, the second,
// shown while something is held, at where it goes.
struct RepairArrow {
    DesignPoint at, first, second;
    bool mirrored = false;
};

struct RepairLook {
    std::vector<RepairLayer> layers;
    bool layersFirst = false;  // the container layers before the room (they stand above it by z)
    std::vector<RoomPicture> room;
    int settingsZ = 500;
    SettingButton** settingsGlobal = nullptr;  // where the scene publishes its settings layer
    bool hidesPopup = true;
    std::vector<RepairVoice> voices;
    StepBurstLook step;
    ConfettiLook confetti;
    FinishLook finish;
    // Hint arrows (none when `arrowFiles` is empty): pictures, container layer, places.
    std::vector<const char*> arrowFiles;
    int arrowLayer = 0;
    RepairArrow arrow1, arrow2;
    const char* click = GameAssets::kClick;  // a grab
    bool cancelIsLift = true;
    bool logsPlacement = false;  // a touch end logs SceneKit::logPlacement after the hook (else the touch point before it)
};

template <class Base>
class RepairFrame : public ToyScene<Base> {
public:
    // The frame keeps its own copy of the table.
    explicit RepairFrame(RepairLook look) : repairLook_(std::move(look)) {}
    ~RepairFrame() override;
    bool init() override;
    void update(float dt) override;

    // Pops the scene and tells the counter, once.
    void EndScene();
    // The two halves of the confetti finish: when the repair is whole (finishPasses), the sound
    // and the side confetti, and 0.8 s later the top confetti with BACK_CUT 100. A scene whose
    // finish does more (a latch, a burst of its own) overrides them over fireSides and fireTop.
    virtual void Start_Particle();
    virtual void Stop_Particle();

    // The step the repair is at (1 when built; each scene gives its later values).
    int currentStep() const { return step_; }
    // The scene's number of the tool or part the finger holds, 0 for none.
    int heldItem() const { return heldItem_; }
    QIRImage* firstArrow() const { return arrow1_; }
    QIRImage* secondArrow() const { return arrow2_; }
    engine::ParticleSystem* particleSystem() const { return particle_; }
    engine::ParticleSystem* stepBurst() const { return stepBurst_; }
    const Confetti& confetti() const { return confetti_; }
    SettingButton* settings() const { return settings_; }

protected:
    // Runs first in init, once BACK_CUT is cleared.
    virtual void starting() {}
    // The toy's figure, then the scene's tools and targets: after the room and the layers,
    // before the arrows.
    virtual bool buildFigure() { return true; }
    virtual bool buildScene() = 0;
    // Start_Particle goes on only when the repair is whole (scenes that call it after each step).
    virtual bool finishPasses() { return true; }
    // Runs when Start_Particle goes on, after its sound and before the confetti.
    virtual void finishStarting() {}
    // Runs as the celebration starts, before anything else of it.
    virtual void celebrating() {}
    void endTouch() override;

    // A stretched sprite in container `layer` (-1: the scene layer); a failure fails init.
    QIRImage* add(int layer, const char* file, float x, float y, float k = 1);
    QIRImage* add(int layer, const DesignPicture& p, float k = 1) { return add(layer, p.file, p.x, p.y, k); }
    // A hidden "Icon-Small.png" drop target.
    QIRImage* addTarget(int layer, const DesignPoint& at);
    engine::Node* layer(int index);
    // Marks the scene as not built (init answers false).
    void failBuild() { built_ = false; }

    // The grab test: the tool's box holds the touch point (and it stands still, when asked).
    bool touching(const engine::Node* tool, bool mustBeStill) const;
    // The tool follows the finger.
    void carry(engine::Node* tool) const;
    bool reaches(const engine::Node* tool, const engine::Node* target) const;
    // A grab: the click, the item in hand, the drop arrow instead of the pick arrow.
    void take(int code);
    // A grab of a tool that may still be moving: its own moves stop first, so no earlier glide or
    // fall carries it off from under the finger.
    void grab(engine::Node* tool, int code);
    // A miss: the pick arrow back, nothing held, the tool slides home in 0.5 s.
    void letGo(engine::Node* tool, const engine::Vec2& home);
    void showPickArrow();
    void showDropArrow();
    // Arrow 1 bobs 10 units down and up about `at`; placed there first, or gliding there.
    void aimPickArrow(const DesignPoint& at, bool jump);
    // The step burst at `target`'s place (and its sound, when asked).
    void sparkle(const engine::Node* target, bool withSound = true);
    void fireStep(const engine::Vec2& at, bool withSound = true);
    // The repair is done: BACK_CUT 100, which the next update celebrates.
    void finish();
    // The confetti sound and the side confetti, then Stop_Particle 0.8 s later; the top confetti.
    void fireSides();
    void fireTop() const;

    using ToyScene<Base>::touchPoint_;
    const RepairLook repairLook_;
    SettingButton* settings_ = nullptr;
    QIRImage* arrow1_ = nullptr;
    QIRImage* arrow2_ = nullptr;
    engine::ParticleSystem* particle_ = nullptr;
    engine::ParticleSystem* stepBurst_ = nullptr;
    int step_ = 0;
    int heldItem_ = 0;

private:
    bool addSettings();
    void playVoices();
    bool makeLayers();
    bool addRoom();
    bool addBursts();
    bool addArrows();
    void celebrate();
    void praise();

    Confetti confetti_;
    std::vector<engine::Layer*> layers_;
    bool built_ = true;
    bool completing_ = false;
    bool ended_ = false;
};

// Arrows that bob 10 units down and up (to pick up), or, mirrored, right and left (to drop).
RepairArrow pickArrow(float x, float y);
RepairArrow dropArrow(float x, float y);

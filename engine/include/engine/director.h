#pragma once
// The scene stack, the view and the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/scheduler.h"

namespace engine {

class Renderer;
class Scene;
class TransitionScene;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

class Director {
public:
    static Director& instance();

    // ---- view ----
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    // The design size once a design resolution is set, else the frame size.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    // Frame pixels (origin top-left) to design units (origin top-left).
    Vec2 frameToView(const Vec2& framePoint) const;
    // View to drawing coordinates (origin bottom-left) and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // ---- scene stack: each request edits the stack at once; the top is shown next tick ----
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void end();
    Scene* getRunningScene() const { return running_; }
    // The entry on top of the stack (the one the next tick shows).
    Scene* getNextScene() const;
    size_t stackSize() const { return stack_.size(); }
    bool isOnStack(const Scene* scene) const;
    bool isEnded() const { return ended_; }
    bool isTransitionRunning() const;
    // Called right after each scene request (not for a replace with the pending scene, nor
    // for a pop that empties the stack).
    void setSceneSwitchHook(std::function<void()> hook) { hook_ = std::move(hook); }
    // A transition that has ended hands its place to its incoming scene.
    void finishTransition(TransitionScene* transition, Scene* incoming);

    // ---- frame loop ----
    void setTickSeconds(double s) { tickSeconds_ = s; }
    double tickSeconds() const { return tickSeconds_; }
    int64_t tickCount() const { return tick_; }
    double time() const { return static_cast<double>(tick_) * tickSeconds_; }
    void tick();
    // The transition on screen, when one has started and not yet ended.
    TransitionScene* runningTransition() const;
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- input, queued from the host or the Java glue and delivered at the next tick ----
    void queueTouchBegan(int id, const Vec2& framePoint);
    void queueTouchMoved(int id, const Vec2& framePoint);
    void queueTouchEnded(int id, const Vec2& framePoint);
    void queueTouchCancelled(int id, const Vec2& framePoint);
    void queueKey(int key, bool pressed);

    // ---- drawing ----
    // With drawing on, each tick renders the running scene into the renderer's picture.
    void setDrawingEnabled(bool on);
    bool isDrawingEnabled() const { return drawing_; }
    Renderer& renderer();
    void drawScene();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return dispatcher_; }

    // Back to a new director: no scenes, tick 0, nothing scheduled (tests and the host).
    void reset();

private:
    Director();
    ~Director();
    enum class Op { Run, Push, Pop, PopToRoot, Replace, End };
    void request(Op op, Scene* scene);
    void applySwitch();
    void deliverInput();
    void report(const char* op, const char* stage, Scene* scene);
    void removeEntry(size_t index);
    void runHook();

    struct Input {
        enum class Kind { Began, Moved, Ended, Cancelled, Key } kind;
        int id = 0;
        Vec2 point;
        bool pressed = false;
    };

    Size frame_{768, 1024};
    Size design_{0, 0};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60;

    std::vector<Scene*> stack_;     // retained
    std::vector<Scene*> removed_;   // retained, cleaned up at the next switch
    Scene* running_ = nullptr;      // retained while shown
    bool ended_ = false;
    std::function<void()> hook_;
    std::vector<std::pair<int, Scene*>> held_;  // requests made during a transition (retained)
    const char* lastOp_ = "run";

    double tickSeconds_ = 1.0 / 60;
    int64_t tick_ = 0;
    bool paused_ = false;

    std::vector<Input> input_;
    std::vector<std::pair<int, Touch*>> touches_;  // live touches by id

    bool drawing_ = false;
    std::unique_ptr<Renderer> renderer_;

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
};

}  // namespace engine

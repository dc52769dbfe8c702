/*
 * Runs the frame loop and the scene stack. Scene calls edit the stack and park leaving scenes in a
 * removed list; the switch at the start of the next tick makes the top of the stack the running
 * scene and sends the exit and enter calls. The tick then delivers queued input, advances actions,
 * updates and timers unless paused, drains the main queue, commits the store and draws if drawing
 * is on. While a transition runs, scene calls are held, and they are replayed when it finishes.
 */
#include "engine/director.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/monitor.h"
#include "engine/platform.h"
#include "engine/ref.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/transition.h"

namespace engine {

Director& Director::instance() {
    static Director* d = new Director();  // lives for the process: nodes reach it in their destructors
    return *d;
}

Director::Director() = default;
Director::~Director() = default;

// ---- view ----

void Director::setFrameSize(float width, float height) {
    // frameToView divides by these sides, so a zero or negative size is ignored and the previous
    // one stays.
    if (width > 0 && height > 0) frame_ = Size(width, height);
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    design_ = Size(width, height);
    policy_ = policy;
}

// Until a design resolution is set this is the frame size, and frameToView then returns points
// unchanged.
Size Director::getWinSize() const { return design_.width > 0 ? design_ : frame_; }

// With a 768x1024 frame and a 384x512 design, the frame point (768, 512) becomes (384, 256).
Vec2 Director::frameToView(const Vec2& p) const {
    Size win = getWinSize();
    // Exact fit: the design area is stretched over the whole frame, each axis on its own.
    return Vec2(p.x * win.width / frame_.width, p.y * win.height / frame_.height);
}

// Moves the y origin between top and bottom: with a height of 1024, y 100 becomes 924. The flip is
// its own inverse, so both directions share one formula.
Vec2 Director::convertToGL(const Vec2& v) const { return Vec2(v.x, getWinSize().height - v.y); }
Vec2 Director::convertToUI(const Vec2& g) const { return Vec2(g.x, getWinSize().height - g.y); }

// ---- scene stack ----

namespace {
// Reading pictures ahead, in short steps, stops this long after a tick began: a tick lasts 1/60 s,
// and the host still has to show the frame.
constexpr std::chrono::milliseconds kDecodingAheadUntil{11};

// Indexed by the numeric value of Op, so the names must stay in the order of that enum.
const char* opName(int op) {
    static const char* names[] = {"run", "push", "pop", "popToRoot", "replace", "end"};
    return names[op];
}
}  // namespace

void Director::report(const char* op, const char* stage, Scene* scene) {
    Monitor* m = monitor();
    if (!m) return;
    SceneEvent e;
    e.op = op;
    e.stage = stage;
    if (scene) {
        e.scene = scene->traceName();
        if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
            e.transition = transitionKindName(t->kind());
            e.duration = t->duration();
        }
    }
    m->onScene(e);
}

// Differs from the running scene between a request and the switch that applies it.
Scene* Director::getNextScene() const { return stack_.empty() ? nullptr : stack_.back(); }

// Counts a transition only between its start and its finish. One still waiting for the switch, or
// one that has finished but is still on screen, does not hold scene calls back.
TransitionScene* Director::runningTransition() const {
    auto* t = dynamic_cast<TransitionScene*>(running_);
    return t && t->hasStarted() && !t->hasFinished() ? t : nullptr;
}

bool Director::isTransitionRunning() const { return runningTransition() != nullptr; }

bool Director::isOnStack(const Scene* scene) const {
    return std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
}

void Director::runHook() {
    if (hook_) hook_();
}

void Director::runWithScene(Scene* scene) {
    request(Op::Run, scene);
    // The first scene's pictures are read before its first frame, as behind a launch screen.
    if (tick_ == 0 && drawing_) TextureCache::instance().decodeAllWaiting();
}
void Director::replaceScene(Scene* scene) { request(Op::Replace, scene); }
void Director::pushScene(Scene* scene) { request(Op::Push, scene); }
void Director::popScene() { request(Op::Pop, nullptr); }
void Director::popToRootScene() { request(Op::PopToRoot, nullptr); }
void Director::end() { request(Op::End, nullptr); }

void Director::removeEntry(size_t index) {
    Scene* s = stack_[index];
    stack_.erase(stack_.begin() + static_cast<long>(index));
    removed_.push_back(s);  // keeps the stack's reference until the switch
}

// Changes the stack at once but leaves the exit and enter calls to applySwitch. Nothing is
// accepted after the end, and a null scene is ignored where the operation needs one.
void Director::request(Op op, Scene* scene) {
    if (ended_) return;
    if ((op == Op::Run || op == Op::Replace || op == Op::Push) && !scene) return;
    if (isTransitionRunning()) {
        // Held, and applied in order right after the transition ends.
        if (scene) scene->retain();
        // The reference taken for a held scene is given back by finishTransition after the replay,
        // or by reset.
        held_.push_back({static_cast<int>(op), scene});
        return;
    }
    lastOp_ = opName(static_cast<int>(op));
    report(lastOp_, "request", scene);
    // A transition takes the outgoing scene over and keeps it running, so Replace pauses the old
    // tree only when the new scene is not a transition.
    bool plain = !(scene && scene->isTransition());
    switch (op) {
        case Op::Run:
        case Op::Push:
            if (op == Op::Run && !stack_.empty()) {
                logAssert("runWithScene with a scene already running");
                return;
            }
            scene->retain();
            stack_.push_back(scene);
            break;
        case Op::Replace:
            if (stack_.empty()) {
                scene->retain();
                stack_.push_back(scene);
                break;
            }
            if (stack_.back() == scene) return;  // already pending (or on screen)
            scene->retain();
            // The old scene remains running_ until the next switch, so its tree is paused now
            // rather than then.
            if (plain && stack_.back() == running_) stack_.back()->pauseTree();
            removeEntry(stack_.size() - 1);
            stack_.push_back(scene);
            break;
        case Op::Pop:
            // Popping the last scene ends the game instead of emptying the stack. The scene stays
            // where it is, and the next tick takes it down.
            if (stack_.size() <= 1) {
                ended_ = true;
                report("end", "request", nullptr);
                return;
            }
            if (stack_.back() == running_) stack_.back()->pauseTree();
            removeEntry(stack_.size() - 1);
            break;
        case Op::PopToRoot:
            // Removes from the top down and leaves the bottom scene; with one scene or none the
            // loop does nothing.
            while (stack_.size() > 1) {
                if (stack_.back() == running_) stack_.back()->pauseTree();
                removeEntry(stack_.size() - 1);
            }
            break;
        case Op::End:
            // Only the flag is set here; the teardown belongs to the next tick.
            ended_ = true;
            return;
    }
    runHook();
}

// Puts the incoming scene into the stack slot the transition occupied, then replays the held calls
// in order. Does nothing if the transition has left the stack or there is no incoming scene.
void Director::finishTransition(TransitionScene* transition, Scene* incoming) {
    auto it = std::find(stack_.begin(), stack_.end(), static_cast<Scene*>(transition));
    if (it == stack_.end() || !incoming) return;
    lastOp_ = "replace";
    report(lastOp_, "request", incoming);
    incoming->retain();
    size_t index = static_cast<size_t>(it - stack_.begin());
    // The stack's reference to the transition passes to removed_, and applySwitch releases it.
    removed_.push_back(transition);
    stack_[index] = incoming;
    runHook();
    std::vector<std::pair<int, Scene*>> held;
    // Emptied before the replay, so a call that is held again lands in a fresh list and not in the
    // one being walked.
    held.swap(held_);
    for (auto& h : held) {
        // Goes through only if the transition already reports itself finished; otherwise request
        // would hold the call again.
        request(static_cast<Op>(h.first), h.second);
        if (h.second) h.second->release();
    }
}

// Brings running_ into line with the top of the stack. Removed scenes are settled first, then the
// old scene is exited and the new one entered. A transition about to start has its own path, since
// it needs the outgoing scene still running.
void Director::applySwitch() {
    Scene* top = stack_.empty() ? nullptr : stack_.back();
    auto* startingTransition = dynamic_cast<TransitionScene*>(top);
    if (startingTransition && startingTransition->hasStarted()) startingTransition = nullptr;

    std::vector<Scene*> removed;
    // Exit and cleanup code may ask for further scene changes; what those remove waits in the
    // emptied list for the next switch.
    removed.swap(removed_);
    for (Scene* r : removed) {
        // Replacing A by B and then B by A within one tick leaves A on the stack with a new
        // reference. Only the old reference is dropped here, and A gets no exit calls.
        bool back = std::find(stack_.begin(), stack_.end(), r) != stack_.end();
        if (back) {
            r->release();
            continue;
        }
        // running_ has its own reference, so the scene survives this release and can be handed to
        // start below.
        if (r == running_ && startingTransition) {
            // The transition takes the outgoing scene over; it keeps running until the end.
            r->release();
            continue;
        }
        if (r == running_) {
            r->onExitTransitionDidStart();
            r->onExit();
            r->cleanup();
        } else if (r->isRunning()) {
            r->onExit();
            r->cleanup();
        } else {
            // Never shown: it leaves nothing behind in the scheduler or the dispatcher.
            if (!r->hasBeenShown()) report(lastOp_, "dropped", r);
            r->cleanup();
        }
        r->release();
    }

    // The same scene is still on top, or both are null, so no exit or enter call is due.
    if (top == running_) return;
    Scene* outgoing = running_;
    if (startingTransition) {
        // After this, a finger still down from the old scene sends its moves and its lift to no
        // listener.
        dispatcher_.endAllClaims();
        running_ = top;
        top->retain();
        top->shown_ = true;
        startingTransition->start(outgoing);
        // Released only after start has received the scene, so it is alive while the transition
        // takes it over.
        if (outgoing) outgoing->release();
        report(lastOp_, "shown", top);
        return;
    }
    // Only a scene that remains lower on the stack, as after a push, is exited here. It gets no
    // cleanup because it can come back; a scene that left the stack was dealt with in the loop
    // above.
    bool outgoingGone = outgoing && std::find(stack_.begin(), stack_.end(), outgoing) == stack_.end();
    if (outgoing && !outgoingGone && outgoing->isRunning()) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
    }
    dispatcher_.endAllClaims();
    running_ = top;
    if (top) {
        top->retain();
        top->shown_ = true;
        // A transition's incoming scene can already be running when it reaches the top, and must
        // not be entered twice.
        if (!top->isRunning()) {
            top->onEnter();
            top->onEnterTransitionDidFinish();
        }
        report(lastOp_, "shown", top);
    }
    if (outgoing) outgoing->release();
}

// ---- frame loop ----

void Director::pause() {
    // The game may be stopped for good while in the background: what it flushed is written now.
    KeyValueStore::instance().commit();
    // The commit stands before this check, so a repeated pause still writes the store.
    if (paused_) return;
    paused_ = true;
    // Fingers that are down now will not be heard lifting (input is dropped while paused), so
    // their claimers hear them cancelled, as when the system takes the touches away.
    std::vector<std::pair<int, Touch*>> down;
    // With the list emptied first, a later lift of one of these fingers finds no entry in
    // deliverInput and is skipped.
    down.swap(touches_);
    for (auto& [id, touch] : down) {
        if (running_ && !ended_ && !isTransitionRunning())
            dispatcher_.dispatchTouches(EventTouch::Code::Cancelled, {touch}, running_);
        touch->release();
    }
}
void Director::resume() { paused_ = false; }

// Input is only queued here, in frame coordinates; deliverInput converts it to view coordinates
// during the tick.
void Director::queueTouchBegan(int id, const Vec2& p) { input_.push_back({Input::Kind::Began, id, p, false}); }
void Director::queueTouchMoved(int id, const Vec2& p) { input_.push_back({Input::Kind::Moved, id, p, false}); }
void Director::queueTouchEnded(int id, const Vec2& p) { input_.push_back({Input::Kind::Ended, id, p, false}); }
void Director::queueTouchCancelled(int id, const Vec2& p) {
    input_.push_back({Input::Kind::Cancelled, id, p, false});
}
void Director::queueKey(int key, bool pressed) { input_.push_back({Input::Kind::Key, key, Vec2(), pressed}); }

void Director::deliverInput() {
    std::vector<Input> batch;
    // Input queued by a handler goes into the emptied list and waits for the next tick.
    batch.swap(input_);
    // The conditions are tested again for each event, because a handler may pause or end the game
    // halfway through the batch.
    for (const Input& in : batch) {
        // Dropped while paused or during a transition; touch bookkeeping still follows.
        bool deliver = !paused_ && !isTransitionRunning() && running_ && !ended_;
        if (in.kind == Input::Kind::Key) {
            if (deliver) dispatcher_.dispatchKey(in.id, in.pressed, running_);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& p) { return p.first == in.id; });
        Vec2 view = frameToView(in.point);
        EventTouch::Code code = EventTouch::Code::Began;
        Touch* touch = nullptr;
        if (in.kind == Input::Kind::Began) {
            if (it != touches_.end()) continue;  // a finger that is already down
            // touches_ owns this reference until the finger lifts or is cancelled, the director
            // pauses, or reset runs.
            touch = new Touch();
            touch->setTouchInfo(in.id, view, true);
            touches_.push_back({in.id, touch});
        } else {
            // A move or lift without a known finger, such as one cancelled by pause, is skipped.
            if (it == touches_.end()) continue;
            touch = it->second;
            touch->setTouchInfo(in.id, view, false);
            code = in.kind == Input::Kind::Moved ? EventTouch::Code::Moved
                   : in.kind == Input::Kind::Ended ? EventTouch::Code::Ended
                                                   : EventTouch::Code::Cancelled;
        }
        // Held across the delivery, since a handler that calls pause makes it release the
        // reference in touches_.
        touch->retain();
        if (deliver) dispatcher_.dispatchTouches(code, {touch}, running_);
        if (code == EventTouch::Code::Ended || code == EventTouch::Code::Cancelled) {
            // Searched again because the earlier iterator may be invalid: a push_back or a pause
            // inside a handler changes touches_.
            auto again = std::find_if(touches_.begin(), touches_.end(), [&](auto& p) { return p.first == in.id; });
            if (again != touches_.end()) {
                again->second->release();
                touches_.erase(again);
            }
        }
        touch->release();
    }
}

void Director::tick() {
    const auto started = std::chrono::steady_clock::now();
    ++tick_;
    setClockSeconds(time());
    if (ended_) {
        // Clean up what is left, once.
        if (running_ || !stack_.empty() || !removed_.empty()) {
            // With the stack empty and its scenes in removed_, applySwitch takes them all down and
            // leaves running_ null, so later ticks skip this block.
            std::vector<Scene*> all = stack_;
            stack_.clear();
            for (Scene* s : all) removed_.push_back(s);
            applySwitch();
            report("end", "shown", nullptr);
        }
        MainQueue::instance().drain();
        KeyValueStore::instance().commit();
        AutoreleasePool::instance().drain();
        return;
    }
    // Comes first, so that input, updates and drawing in this tick meet the newly shown scene.
    applySwitch();
    deliverInput();
    float dt = static_cast<float>(tickSeconds_);
    // A pause stops actions, updates and timers, while the main queue, the store and drawing carry
    // on.
    if (!paused_) {
        actions_.run(dt, tick_);
        scheduler_.runUpdates(dt, tick_);
        // A transition's clock counts from the tick it started, like its incoming scene's.
        if (TransitionScene* t = runningTransition()) t->update(dt);
        scheduler_.runTimers(dt, tick_);
    }
    // Runs before the commit and the drawing, so changes made by queued work are stored and drawn
    // in this same tick.
    MainQueue::instance().drain();
    // The flushes of the whole tick, written once.
    KeyValueStore::instance().commit();
    if (drawing_) {
        drawScene();
        // The rest of the tick's time reads the pictures that scenes just built will draw.
        TextureCache::instance().decodeAhead(started + kDecodingAheadUntil);
    }
    // Drained last, so objects autoreleased during the tick outlast its drawing.
    AutoreleasePool::instance().drain();
}

// ---- drawing ----

Renderer& Director::renderer() {
    // Built on first use at the current window size; drawScene resizes it when that size changes.
    if (!renderer_) {
        renderer_ = std::make_unique<Renderer>();
        Size win = getWinSize();
        renderer_->resize(static_cast<int>(win.width), static_cast<int>(win.height));
    }
    return *renderer_;
}

void Director::setDrawingEnabled(bool on) {
    drawing_ = on;
    if (on) TextureCache::instance().setDecodingAhead(true);
}

void Director::drawScene() {
    Renderer& r = renderer();
    Size win = getWinSize();
    if (r.target().width() != static_cast<int>(win.width) || r.target().height() != static_cast<int>(win.height))
        r.resize(static_cast<int>(win.width), static_cast<int>(win.height));
    r.beginFrame(Color4B(0, 0, 0, 255));
    if (running_) running_->visit(r, Affine::identity());
    r.endFrame();
}

// Returns to the starting state. Scenes go through the normal switch, but a transition's two
// scenes may run without being on the stack, so they are exited by hand first.
void Director::reset() {
    std::vector<Scene*> all = stack_;
    stack_.clear();
    for (Scene* s : all) removed_.push_back(s);
    TransitionScene* t = dynamic_cast<TransitionScene*>(running_);
    if (t && t->outgoing() && t->outgoing()->isRunning()) {
        t->outgoing()->onExit();
        t->outgoing()->cleanup();
    }
    // An incoming scene that is on the stack is left to applySwitch.
    if (t && t->incoming() && t->incoming()->isRunning() &&
        std::find(all.begin(), all.end(), t->incoming()) == all.end()) {
        t->incoming()->onExit();
        t->incoming()->cleanup();
    }
    applySwitch();
    for (auto& h : held_)
        if (h.second) h.second->release();
    held_.clear();
    for (auto& p : touches_) p.second->release();
    touches_.clear();
    input_.clear();
    // Cleared only after the scenes are down, since their exit and cleanup code may still use
    // these three.
    actions_.clear();
    scheduler_.clear();
    dispatcher_.clear();
    AutoreleasePool::instance().drain();
    tick_ = 0;
    setClockSeconds(0);
    ended_ = false;
    paused_ = false;
    hook_ = nullptr;
    design_ = Size(0, 0);
    frame_ = Size(768, 1024);
    drawing_ = false;
    renderer_.reset();
}

}  // namespace engine

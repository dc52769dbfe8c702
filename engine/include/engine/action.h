/*
 * Declares the steps that change a node over time: interval actions spread over a duration,
 * instant ones that act once, and composites that hold other actions. startWithTarget() binds an
 * action to its node and has to come before step(); step() passes time on, the effect is applied
 * in update(t), and isDone() tells the caller when to finish with stop(). Values read from the
 * node belong to one run, while constructor arguments describe the action and are what clone()
 * needs. Composites accept FiniteAction only, so what they hold has a duration.
 */
#pragma once
// Actions: interval, instant and composite steps run on a node over ticks.
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;
class SpriteFrame;
class Texture;

class Action : public Ref {
public:
    bool init() { return true; }
    // Sets both pointers, but stop() clears only target_, so originalTarget() still answers the
    // node afterwards. No reference is taken on the node here.
    virtual void startWithTarget(Node* target) { target_ = target; original_ = target; }
    // Clears the target, so composites see that they were stopped from inside a step.
    virtual void stop() { target_ = nullptr; }
    // A subclass that lasts longer than one step must override this, as IntervalAction,
    // InstantAction and RepeatForever do.
    virtual bool isDone() const { return true; }
    virtual void step(float dt) = 0;
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t) = 0;
    virtual Action* clone() const = 0;
    // By default the reverse is a plain copy that plays forwards again. Only classes that override
    // this, such as MoveBy, RotateBy and Sequence, can answer something else.
    virtual Action* reverse() const { return clone(); }

    Node* target() const { return target_; }
    Node* originalTarget() const { return original_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    Node* original_ = nullptr;
    int tag_ = -1;
};

class FiniteAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    // Stays 0 for an instant action unless setDuration() is called, so it takes no time inside a
    // composite.
    float duration_ = 0;
};

class IntervalAction : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double elapsed() const { return elapsed_; }
    void setElapsed(double e) { elapsed_ = e; }

protected:
    // A negative duration becomes 0 here; setDuration() stores its argument unchanged.
    explicit IntervalAction(float duration) { duration_ = duration < 0 ? 0 : duration; }
    // Kept in double, as the sum of many small float steps would lose precision sooner in a float.
    double elapsed_ = 0;
    bool started_ = false;
};

class InstantAction : public FiniteAction {
public:
    void step(float) override {
        // Set before update(), and no member is touched after it. If the effect starts this action
        // again from inside update(), the cleared flag therefore survives. Calling update()
        // directly leaves done_ as it was.
        done_ = true;
        update(1);
    }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override {
        FiniteAction::startWithTarget(target);
        // Lets the same object run again; without it a second start would count as finished at
        // once.
        done_ = false;
    }

protected:
    bool done_ = false;
};

// ---- interval actions ----

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    explicit MoveBy(float d, const Vec2& delta) : IntervalAction(d), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

protected:
    // The whole offset of a run. With delta_ (100, 0) and applied_ (25, 0), (75, 0) is still to be
    // added.
    Vec2 delta_;
    Vec2 applied_;  // part of the offset already added to the node
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& end);
    // The offset depends on where the node stands when the action starts, so MoveBy gets a zero
    // delta for now. A node at (100, 0) sent to (300, 0) needs (200, 0).
    MoveTo(float d, const Vec2& end) : MoveBy(d, Vec2()), end_(end) {}
    void startWithTarget(Node* target) override;
    // Needed so that a copy keeps the end point; MoveBy's clone() knows nothing of end_.
    Action* clone() const override;

private:
    Vec2 end_;
};

class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy(float d, const Vec2& delta, float height, int jumps)
        : IntervalAction(d), delta_(delta), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // There is no reverse() beside it, so reversing a jump gives the same jump again, unlike
    // MoveBy.
    Action* clone() const override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 applied_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& end, float height, int jumps);
    // As in MoveTo, the delta is zero until a start supplies the node's position.
    JumpTo(float d, const Vec2& end, float height, int jumps) : JumpBy(d, Vec2(), height, jumps), end_(end) {}
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    Vec2 end_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    // The start values are placeholders until a run begins; the end values come from the
    // constructor.
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    // Kept apart from the inherited end values, which depend on the node's scale: a factor of 1.5
    // on a node at scale 2 ends at 3. A copy or a restart needs the factor, not that result.
    float byX_, byY_;
};

class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float angle);
    RotateTo(float d, float angle) : IntervalAction(d), end_(angle) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    float end_, start_ = 0, diff_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float angle);
    RotateBy(float d, float angle) : IntervalAction(d), by_(angle) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    // A relative turn can be undone without knowing the starting angle. RotateTo has no such
    // knowledge and inherits the plain copy.
    Action* reverse() const override;

private:
    float by_, start_ = 0;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float d, uint8_t opacity) : IntervalAction(d), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    uint8_t to_, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float d) : FadeTo(d, 255) {}
    // Only the copy is specific to this class; the fading itself is FadeTo's with a fixed end. The
    // reverse of a FadeIn is another FadeIn, not a FadeOut.
    Action* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float d) : FadeTo(d, 0) {}
    Action* clone() const override;
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(float d, Color3B to) : IntervalAction(d), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    Color3B to_, from_;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float d) : IntervalAction(d) {}
    // Has no effect on the node; the inherited timing alone makes the pause.
    void update(float) override {}
    Action* clone() const override;
};

class Animation : public Ref {
public:
    static Animation* create(float delayPerFrame);
    bool init() { return true; }
    void addFrame(SpriteFrame* frame);
    void addFrameWithFile(const std::string& file);
    ~Animation() override;
    const std::vector<SpriteFrame*>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    void setDelayPerFrame(float d) { delay_ = d; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n; }
    // Four frames at 0.25 s with 2 loops last 2 s. No frames or no loops gives 0.
    float totalDuration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    ~Animate() override;
    void update(float t) override;
    Action* clone() const override;

private:
    Animation* animation_ = nullptr;
    // No frame has index -1, so it stands for nothing shown yet.
    int shown_ = -1;
};

// A 2-D stand-in for the camera turn: the node's drawn height follows the cosine of the
// turned angle about the vertical axis.
class OrbitCamera : public IntervalAction {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    // Takes no radius, unlike create(), so radius_ and deltaRadius_ keep their defaults of 1 and 0
    // here.
    OrbitCamera(float d, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
        : IntervalAction(d), angleZ_(angleZ), deltaZ_(deltaAngleZ), angleX_(angleX), deltaX_(deltaAngleX) {}
    void update(float t) override;
    Action* clone() const override;

private:
    float angleZ_, deltaZ_, angleX_, deltaX_;
    float radius_ = 1, deltaRadius_ = 0;
};

// ---- instant actions ----

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);
    // The function may run many ticks later, so whatever it captures by reference must live at
    // least as long as the action.
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float) override;
    Action* clone() const override;

private:
    std::function<void()> fn_;
};

class CallFuncN : public InstantAction {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    // Taking the node as a parameter lets one function serve several targets without capturing any
    // of them.
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void update(float) override;
    Action* clone() const override;

private:
    std::function<void(Node*)> fn_;
};

class Show : public InstantAction {
public:
    static Show* create();
    void update(float) override;
    Action* clone() const override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float) override;
    Action* clone() const override;
};

class Place : public InstantAction {
public:
    static Place* create(const Vec2& p);
    explicit Place(const Vec2& p) : p_(p) {}
    void update(float) override;
    Action* clone() const override;

private:
    Vec2 p_;
};

class FlipX : public InstantAction {
public:
    static FlipX* create(bool flip);
    // Reversing does not negate flip_: the inherited reverse() copies the action with the same
    // value.
    explicit FlipX(bool f) : flip_(f) {}
    void update(float) override;
    Action* clone() const override;

private:
    bool flip_;
};

class FlipY : public InstantAction {
public:
    static FlipY* create(bool flip);
    explicit FlipY(bool f) : flip_(f) {}
    void update(float) override;
    Action* clone() const override;

private:
    bool flip_;
};

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float) override;
    // The reverse is also a removal, since the inherited copy cannot put the node back.
    Action* clone() const override;

private:
    bool cleanup_;
};

// ---- composites ----

class Sequence : public IntervalAction {
public:
    static Sequence* create(const std::vector<FiniteAction*>& actions);
    // Each argument must point to a FiniteAction type. The list needs no closing null, and a bare
    // nullptr does not compile.
    template <class... A>
    static Sequence* of(A*... actions) { return create(std::vector<FiniteAction*>{actions...}); }
    explicit Sequence(const std::vector<FiniteAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    // The base version clears only this object's target, while the child under way has to be
    // stopped too. An effect can cause this in the middle of update(), which then shows as a null
    // target_.
    void stop() override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

private:
    std::vector<FiniteAction*> actions_;
    size_t current_ = 0;
    // Separates reaching a child from starting it. Starting it late matters for actions such as
    // MoveTo, which depend on where the previous child left the node.
    bool currentStarted_ = false;
};

class Spawn : public IntervalAction {
public:
    static Spawn* create(const std::vector<FiniteAction*>& actions);
    template <class... A>
    static Spawn* of(A*... actions) { return create(std::vector<FiniteAction*>{actions...}); }
    explicit Spawn(const std::vector<FiniteAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Without a reverse() of its own, a reversed Spawn plays its children forwards, whereas
    // Sequence overrides it.
    Action* clone() const override;

private:
    std::vector<FiniteAction*> actions_;
    // One flag per child, because children of different lengths finish at different times.
    std::vector<bool> finished_;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteAction* action, unsigned times);
    Repeat(FiniteAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Overridden together with isDone(), unlike in Sequence and Spawn, because the end depends on
    // completed runs counted against times_.
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    Action* clone() const override;

private:
    FiniteAction* inner_ = nullptr;
    unsigned times_;
    unsigned completed_ = 0;
};

// Derives from Action rather than FiniteAction because it has no duration. The compiler therefore
// refuses it inside a Sequence, Spawn or Repeat.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteAction* action);
    explicit RepeatForever(FiniteAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // It does not end by itself; something has to stop or remove it.
    bool isDone() const override { return false; }
    void update(float) override {}
    Action* clone() const override;
    FiniteAction* inner() const { return inner_; }

private:
    FiniteAction* inner_ = nullptr;
};

// Builds an action with create()'s ownership rules (autoreleased).
template <class T, class... Args>
T* autoreleased(Args&&... args) {
    // A failed allocation gives null, which callers must expect, though exceptions from T's
    // constructor still pass through. The caller owns no reference afterwards and must retain the
    // action to keep it. The cast forwards each argument as std::forward would.
    T* a = new (std::nothrow) T(static_cast<Args&&>(args)...);
    if (a) a->autorelease();
    return a;
}

}  // namespace engine

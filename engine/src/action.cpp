/*
 * Changes a node over time by turning elapsed time into a fraction t from 0 to 1 and applying it
 * in update(). An interval action captures the node's values in startWithTarget, then step
 * advances its clock and calls update until it is done. Sequence and Spawn drive their children
 * through update with fractions worked out from their own clock; Repeat does so too unless its
 * body has no length, and RepeatForever uses step. A child's code can stop its container in
 * mid-update, so containers look at target_ again before they touch that child further.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

namespace {
// Slack for comparing seconds, rounds or frame positions, so that rounding in summed float times
// doesn't put off an end by one tick.
constexpr double kEps = 1e-6;
}

// ---- interval base ----

void IntervalAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

// Looks at the time gathered by step. A child driven through update gathers none, which is why
// Sequence and Spawn decide its end from their own clock.
bool IntervalAction::isDone() const { return elapsed_ + kEps >= duration_; }

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // The same test as in isDone, so an interval that is done has already had its update(1). It
    // also catches a duration of zero before the division. elapsed_ itself keeps the overshoot,
    // which RepeatForever reads.
    float t = duration_ <= 0 || elapsed_ + kEps >= duration_ ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(std::clamp(t, 0.0f, 1.0f));
}

// ---- moves and jumps: each tick adds the change of the action's own offset ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    applied_ = Vec2();
}

// Adds just the part of the offset not yet applied, so several moves on one node add up instead of
// overwriting each other. With delta (100, 0), t = 0.25 adds 25, and t = 0.75 then adds 75 - 25 =
// 50.
void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 offset = delta_ * t;
    target_->setPosition(target_->getPosition() + (offset - applied_));
    applied_ = offset;
}

Action* MoveBy::clone() const { return create(duration_, delta_); }
Action* MoveBy::reverse() const { return create(duration_, Vec2(-delta_.x, -delta_.y)); }

MoveTo* MoveTo::create(float duration, const Vec2& end) { return autoreleased<MoveTo>(duration, end); }

// The distance is fixed here from the position at the start. If something else shifts the node
// meanwhile, the shift stays and the node ends off end_ by that amount.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

Action* MoveTo::clone() const { return create(duration_, end_); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return autoreleased<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    applied_ = Vec2();
}

// The arc 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in the middle, so height_ is the
// peak above the straight line to delta_. With two jumps and t = 0.25, frac is 0.5 and y is
// height_ + delta_.y / 4.
void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (t >= 1.0f) frac = 0;
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    Vec2 offset(delta_.x * t, y);
    target_->setPosition(target_->getPosition() + (offset - applied_));
    applied_ = offset;
}

Action* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& end, float height, int jumps) {
    return autoreleased<JumpTo>(duration, end, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

Action* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// ---- scale ----

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased<ScaleTo>(duration, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

Action* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return autoreleased<ScaleBy>(duration, sx, sy); }

// The base start has to come first, as the factors multiply the scale it reads: from 2 with a
// factor of 1.5 the end becomes 3. The end values are set anew on every start, so clone hands on
// the factors instead.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

Action* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

// ---- rotate ----

RotateTo* RotateTo::create(float duration, float angle) { return autoreleased<RotateTo>(duration, angle); }

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The short way: the start into (-360, 360) keeping its sign, the difference into [-180, 180].
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the raw difference is -340, which becomes 20, so the node turns on to 370 and
    // stays there.
    diff_ = end_ - start_;
    while (diff_ > 180) diff_ -= 360;
    while (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

Action* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float angle) { return autoreleased<RotateBy>(duration, angle); }

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

// Keeps whole turns, unlike RotateTo: by_ = 720 spins the node twice.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + by_ * t);
}

Action* RotateBy::clone() const { return create(duration_, by_); }
Action* RotateBy::reverse() const { return create(duration_, -by_); }

// ---- fades and tints ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}

// Worked out in float because the difference can be negative, then rounded: from 200 to 100 at t =
// 0.25 gives 175. The clamp keeps the cast to a byte in range.
void FadeTo::update(float t) {
    if (!target_) return;
    float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

Action* FadeTo::clone() const { return create(duration_, to_); }

FadeIn* FadeIn::create(float duration) { return autoreleased<FadeIn>(duration); }
Action* FadeIn::clone() const { return create(duration_); }
FadeOut* FadeOut::create(float duration) { return autoreleased<FadeOut>(duration); }
Action* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased<TintTo>(duration, Color3B(r, g, b));
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

Action* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

DelayTime* DelayTime::create(float duration) { return autoreleased<DelayTime>(duration); }
Action* DelayTime::clone() const { return create(duration_); }

// ---- frame animation ----

Animation* Animation::create(float delayPerFrame) {
    Animation* a = makeAutoreleased<Animation>();
    if (a) a->delay_ = delayPerFrame;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addFrameWithFile(const std::string& file) {
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) return;
    addFrame(SpriteFrame::create(t, Rect(0, 0, t->size().width, t->size().height)));
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return autoreleased<Animate>(animation);
}

// Reads the animation in the initialiser, which is why create turns null away first. The duration
// is taken once: frames added to the animation later are shown by update but don't lengthen this
// action.
Animate::Animate(Animation* animation) : IntervalAction(animation->totalDuration()) {
    assignRetained(animation_, animation);
}

Animate::~Animate() { safeRelease(animation_); }

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    size_t n = frames.size();
    double loops = std::max(1u, animation_->loops());
    double pos = static_cast<double>(t) * loops;
    // The place inside the current pass. With 4 frames and 2 loops, t = 0.625 gives pos = 1.25,
    // within = 0.25 and frame 1.
    double within = pos - std::floor(pos);
    // At the end pos is a whole number and within would drop to 0, showing the first frame; 1.0
    // together with the limit on index leaves the last frame up.
    if (t >= 1.0f) within = 1.0;
    auto index = static_cast<size_t>(within * static_cast<double>(n) + kEps);
    if (index >= n) index = n - 1;
    sprite->setSpriteFrame(frames[index]);
    shown_ = static_cast<int>(index);
}

Action* Animate::clone() const { return create(animation_); }

// ---- orbit camera (2-D) ----

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    OrbitCamera* o = autoreleased<OrbitCamera>(duration, angleZ, deltaAngleZ, angleX, deltaAngleX);
    if (o) {
        o->radius_ = radius;
        o->deltaRadius_ = deltaRadius;
    }
    return o;
}

// Just the Z angle enters: the factor is the absolute value of its cosine, so a swing from 0 to
// 180 degrees goes from 1 through 0 back to 1. The radius and X values are kept so that clone can
// pass them on.
void OrbitCamera::update(float t) {
    if (!target_) return;
    float angle = angleZ_ + deltaZ_ * t;
    target_->setTurnFactor(std::fabs(std::cos(degToRad(angle))));
}

Action* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaZ_, angleX_, deltaX_);
}

// ---- instant ----

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
    if (fn_) fn_();
}
Action* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return autoreleased<CallFuncN>(std::move(fn)); }
void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}
Action* CallFuncN::clone() const { return create(fn_); }

Show* Show::create() { return autoreleased<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
Action* Show::clone() const { return create(); }

Hide* Hide::create() { return autoreleased<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
Action* Hide::clone() const { return create(); }

Place* Place::create(const Vec2& p) { return autoreleased<Place>(p); }
void Place::update(float) {
    if (target_) target_->setPosition(p_);
}
Action* Place::clone() const { return create(p_); }

FlipX* FlipX::create(bool flip) { return autoreleased<FlipX>(flip); }
void FlipX::update(float) {
    if (target_) target_->setFlippedX(flip_);
}
Action* FlipX::clone() const { return create(flip_); }

FlipY* FlipY::create(bool flip) { return autoreleased<FlipY>(flip); }
void FlipY::update(float) {
    if (target_) target_->setFlippedY(flip_);
}
Action* FlipY::clone() const { return create(flip_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased<RemoveSelf>(cleanup); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}
Action* RemoveSelf::clone() const { return create(cleanup_); }

// ---- sequence ----

namespace {
float totalOf(const std::vector<FiniteAction*>& v) {
    float d = 0;
    for (auto* a : v) d += a->duration();
    return d;
}
float longestOf(const std::vector<FiniteAction*>& v) {
    float d = 0;
    for (auto* a : v) d = std::max(d, a->duration());
    return d;
}
std::vector<FiniteAction*> nonNull(const std::vector<FiniteAction*>& v) {
    std::vector<FiniteAction*> out;
    for (auto* a : v) {
        if (!a) break;  // lists end at the first null
        out.push_back(a);
    }
    return out;
}
}  // namespace

Sequence* Sequence::create(const std::vector<FiniteAction*>& actions) {
    return autoreleased<Sequence>(nonNull(actions));
}

Sequence::Sequence(const std::vector<FiniteAction*>& actions) : IntervalAction(totalOf(actions)), actions_(actions) {
    for (auto* a : actions_) a->retain();
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

// No child is started here. Each starts in update when its turn comes, so a MoveTo measures from
// where the step before it left the node.
void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    IntervalAction::stop();
}

// Finishes the steps whose end has passed and gives the one in progress its own fraction, so one
// long tick can run through several. With steps of 1 and 2 seconds at t = 0.5, now is 1.5: the
// first gets update(1) and stop, the second starts and gets (1.5 - 1) / 2 = 0.25. Steps of no
// length run in the tick that reaches them.
void Sequence::update(float t) {
    Node* target = target_;
    if (!target) return;
    double now = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
    double begin = 0;
    for (size_t i = 0; i < current_; ++i) begin += actions_[i]->duration();
    while (current_ < actions_.size()) {
        FiniteAction* a = actions_[current_];
        double end = begin + a->duration();
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        bool finishes = now + kEps >= end;
        if (!finishes) {
            double local = a->duration() > 0 ? (now - begin) / a->duration() : 1.0;
            a->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
            return;
        }
        a->update(1.0f);
        if (!target_) return;  // a step stopped this sequence
        a->stop();
        ++current_;
        currentStarted_ = false;
        begin = end;
    }
}

Action* Sequence::clone() const {
    std::vector<FiniteAction*> copies;
    for (auto* a : actions_) copies.push_back(static_cast<FiniteAction*>(a->clone()));
    return create(copies);
}

Action* Sequence::reverse() const {
    std::vector<FiniteAction*> copies;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        copies.push_back(static_cast<FiniteAction*>((*it)->reverse()));
    return create(copies);
}

// ---- spawn ----

Spawn* Spawn::create(const std::vector<FiniteAction*>& actions) { return autoreleased<Spawn>(nonNull(actions)); }

Spawn::Spawn(const std::vector<FiniteAction*>& actions) : IntervalAction(longestOf(actions)), actions_(actions) {
    for (auto* a : actions_) a->retain();
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

// The children are all started before any update, so none reads a start value another has changed
// during its update. finished_ gets its size here, and update and stop index into it, so a start
// must come before either.
void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
}

// Every child has its own end on the shared clock. With lengths 1 and 2 at t = 0.75, now is 1.5:
// the first gets 1.0 and is stopped, the second gets 0.75.
void Spawn::update(float t) {
    double now = t >= 1.0f ? duration_ : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteAction* a = actions_[i];
        bool finishes = now + kEps >= a->duration();
        double local = finishes || a->duration() <= 0 ? 1.0 : now / a->duration();
        a->update(static_cast<float>(local));
        // The child's code stopped this spawn, and stop() has then already stopped the unfinished
        // children, this one included.
        if (!target_) return;
        if (finishes) {
            a->stop();
            finished_[i] = true;
        }
    }
}

Action* Spawn::clone() const {
    std::vector<FiniteAction*> copies;
    for (auto* a : actions_) copies.push_back(static_cast<FiniteAction*>(a->clone()));
    return create(copies);
}

// ---- repeat ----

Repeat* Repeat::create(FiniteAction* action, unsigned times) {
    if (!action) return nullptr;
    return autoreleased<Repeat>(action, times);
}

Repeat::Repeat(FiniteAction* action, unsigned times)
    : IntervalAction(action->duration() * static_cast<float>(times)), times_(times) {
    assignRetained(inner_, action);
}

Repeat::~Repeat() { safeRelease(inner_); }

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    IntervalAction::stop();
}

// Counts rounds instead of time: with a body of no length the total duration is 0, and the time
// test would end the action at once.
bool Repeat::isDone() const { return completed_ >= times_; }

// A Sequence or Spawn bypasses this and calls update, where all the rounds of a body with no
// length run in a single update(1).
void Repeat::step(float dt) {
    if (completed_ >= times_) return;
    if (inner_->duration() <= 0) {
        // A body of no length runs once a tick.
        Node* target = target_;
        inner_->step(dt);
        if (!target_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target);
        return;
    }
    IntervalAction::step(dt);
}

// Turns t into a number of rounds. With 3 rounds at t = 0.5, total is 1.5: round one is closed
// with update(1), stopped and restarted, and the new round gets 0.5. The loop closes several
// rounds when one tick spans them.
void Repeat::update(float t) {
    Node* target = target_;
    if (!target || completed_ >= times_) return;
    double total = t >= 1.0f ? times_ : static_cast<double>(t) * times_;
    while (completed_ < times_ && total + kEps >= completed_ + 1) {
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(std::clamp(total - completed_, 0.0, 1.0)));
}

Action* Repeat::clone() const { return create(static_cast<FiniteAction*>(inner_->clone()), times_); }

RepeatForever* RepeatForever::create(FiniteAction* action) {
    if (!action) return nullptr;
    return autoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(FiniteAction* action) { assignRetained(inner_, action); }

RepeatForever::~RepeatForever() { safeRelease(inner_); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The body needs no test, as step restarts it as soon as a round ends and so leaves it running
// between ticks.
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Carry the time past the end into the next round.
    double over = 0;
    if (auto* interval = dynamic_cast<IntervalAction*>(inner_))
        over = std::max(0.0, interval->elapsed() - interval->duration());
    inner_->stop();
    inner_->startWithTarget(target);
    // A body of 1 second that reached 1.25 begins its next round with a step of 0.25. A body of no
    // length has nothing to carry and waits for the next tick.
    if (over > kEps && inner_->duration() > 0) inner_->step(static_cast<float>(over));
}

Action* RepeatForever::clone() const { return create(static_cast<FiniteAction*>(inner_->clone())); }

}  // namespace engine

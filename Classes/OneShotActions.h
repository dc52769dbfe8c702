#pragma once
// The shared shape of the one-shot actions: steps of no length that do their one thing when they
// start (a z-order, a tag) or when they run (a skeleton animation).
#include <new>
#include <string>

#include "engine/action.h"
#include "engine/skeleton.h"

// Sets one value on the target when it starts; `Derived::apply(node)` says which.
template <class Derived>
class ValueOnStartAction : public engine::IntervalAction {
public:
    static Derived* create(unsigned value) {
        auto* a = new (std::nothrow) Derived();
        if (!a) return nullptr;
        a->init(value);
        a->autorelease();
        return a;
    }
    ValueOnStartAction() : engine::IntervalAction(0) {}
    bool init(unsigned v) {
        value = v;
        return true;
    }
    void startWithTarget(engine::Node* target) override {
        engine::IntervalAction::startWithTarget(target);
        if (target) static_cast<Derived*>(this)->apply(target);
    }
    void update(float) override {}
    engine::Action* clone() const override { return create(value); }
    // The stored value, under the name the toolkit's actions share.
    unsigned getFileName() const { return value; }

protected:
    unsigned value = 0;
};

// Hands a named animation to a skeleton's track 0; `Derived::play()` says how.
template <class Derived>
class SkeletonAnimationAction : public engine::IntervalAction {
public:
    static Derived* create(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
        auto* a = new (std::nothrow) Derived();
        if (!a) return nullptr;
        a->initWithAniamtion(skeleton, name, loop);
        a->autorelease();
        return a;
    }
    SkeletonAnimationAction() : engine::IntervalAction(0) {}
    ~SkeletonAnimationAction() override { engine::safeRelease(skeleton); }
    bool initWithAniamtion(engine::SkeletonNode* node, const std::string& name, bool repeat) {
        engine::assignRetained(skeleton, node);
        animation = name;
        loop = repeat;
        return true;
    }
    void update(float) override {
        if (skeleton) static_cast<Derived*>(this)->play();
    }
    engine::Action* clone() const override { return create(skeleton, animation, loop); }

protected:
    engine::SkeletonNode* skeleton = nullptr;  // retained while the action holds it
    std::string animation;
    bool loop = false;
};

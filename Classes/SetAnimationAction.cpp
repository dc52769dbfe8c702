#include "SetAnimationAction.h"

#include "engine/skeleton.h"

SetAnimationAction* SetAnimationAction::create(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
    auto* a = new (std::nothrow) SetAnimationAction();
    if (!a) return nullptr;
    if (!a->initWithAniamtion(skeleton, name, loop)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

SetAnimationAction::~SetAnimationAction() { engine::safeRelease(skeleton); }

bool SetAnimationAction::initWithAniamtion(engine::SkeletonNode* node, const std::string& name, bool repeat) {
    engine::assignRetained(skeleton, node);
    animation = name;
    loop = repeat;
    return true;
}

void SetAnimationAction::update(float) {
    if (!skeleton) return;
    skeleton->setToSetupPose();
    skeleton->setAnimation(0, animation, loop);
}

engine::Action* SetAnimationAction::clone() const { return create(skeleton, animation, loop); }

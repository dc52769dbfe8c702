#include "AddAnimationAction.h"

#include "engine/skeleton.h"

AddAnimationAction* AddAnimationAction::create(engine::SkeletonNode* skeleton, const std::string& name, bool loop) {
    auto* a = new (std::nothrow) AddAnimationAction();
    if (!a) return nullptr;
    if (!a->initWithAniamtion(skeleton, name, loop)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

AddAnimationAction::~AddAnimationAction() { engine::safeRelease(skeleton); }

bool AddAnimationAction::initWithAniamtion(engine::SkeletonNode* node, const std::string& name, bool repeat) {
    engine::assignRetained(skeleton, node);
    animation = name;
    loop = repeat;
    return true;
}

void AddAnimationAction::update(float) {
    if (skeleton) skeleton->addAnimation(0, animation, loop, 0);
}

engine::Action* AddAnimationAction::clone() const { return create(skeleton, animation, loop); }

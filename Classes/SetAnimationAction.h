#pragma once
// Restarts a skeleton from its set-up pose with a named animation on track 0, in no time.
#include <string>

#include "engine/action.h"

namespace engine {
class SkeletonNode;
}

class SetAnimationAction : public engine::IntervalAction {
public:
    static SetAnimationAction* create(engine::SkeletonNode* skeleton, const std::string& name, bool loop);
    SetAnimationAction() : engine::IntervalAction(0) {}
    ~SetAnimationAction() override;
    bool initWithAniamtion(engine::SkeletonNode* skeleton, const std::string& name, bool loop);
    void update(float t) override;
    engine::Action* clone() const override;

private:
    engine::SkeletonNode* skeleton = nullptr;  // retained while the action holds it
    std::string animation;
    bool loop = false;
};

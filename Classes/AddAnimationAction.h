#pragma once
// Queues a named animation on a skeleton's track 0, after what plays there, in no time.
#include <string>

#include "engine/action.h"

namespace engine {
class SkeletonNode;
}

class AddAnimationAction : public engine::IntervalAction {
public:
    static AddAnimationAction* create(engine::SkeletonNode* skeleton, const std::string& name, bool loop);
    AddAnimationAction() : engine::IntervalAction(0) {}
    ~AddAnimationAction() override;
    bool initWithAniamtion(engine::SkeletonNode* skeleton, const std::string& name, bool loop);
    void update(float t) override;
    engine::Action* clone() const override;

private:
    engine::SkeletonNode* skeleton = nullptr;  // retained while the action holds it
    std::string animation;
    bool loop = false;
};

#pragma once
// Restarts a skeleton from its set-up pose with a named animation on track 0, in no time.
#include "OneShotActions.h"

class SetAnimationAction : public SkeletonAnimationAction<SetAnimationAction> {
public:
    void play();
};

#pragma once
// Queues a named animation on a skeleton's track 0, after what plays there, in no time.
#include "OneShotActions.h"

class AddAnimationAction : public SkeletonAnimationAction<AddAnimationAction> {
public:
    void play();
};

/*
 * Resets the pose before starting the animation, so parts it doesn't move keep no earlier pose.
 */
#include "SetAnimationAction.h"

void SetAnimationAction::play() {
    skeleton->setToSetupPose();
    skeleton->setAnimation(0, animation, loop);
}

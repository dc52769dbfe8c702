/*
 * Hands animation and loop on; the zeros are track and delay.
 */
#include "AddAnimationAction.h"

void AddAnimationAction::play() { skeleton->addAnimation(0, animation, loop, 0); }

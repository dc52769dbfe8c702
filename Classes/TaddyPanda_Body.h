#pragma once
// The panda teddy drawn from its fifteen part pictures, back to front; its broken and repaired
// figures and its seven repair scenes all build this body.
#include "Taddy_Body.h"

struct TaddyPanda_Body {
    enum Part {
        Stomach, LeftLeg, RightLeg, LeftEar, RightEar, RightHand, LeftHand, Neck, Face, Mouth, LeftEyeBack,
        RightEyeBack, LeftEyeball, RightEyeball, Nose, kParts
    };
    static const Taddy_Body& body();
};

#pragma once
// The fox's missing right leg: the loose leg from the left tray onto the hip, then the needle
// from the right tray into the seam close-up. Two voice lines open it, a praise line ends it.
#include "Taddy_Mend.h"
#include "engine/scene.h"

class TaddyFox_Leg : public SceneOf<TaddyFox_Leg, Taddy_Mend> {
public:
    static const TaddyMendLook& foxLook();

    TaddyFox_Leg() : SceneOf(foxLook()) {}
    ~TaddyFox_Leg() override = default;
};

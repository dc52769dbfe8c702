#pragma once
// The leg repair: the teddy misses its right leg; the leg goes back on from the left tray and
// the needle sews it on in the seam close-up. Two voice lines open it, a praise line ends it.
#include "Taddy_Mend.h"
#include "engine/scene.h"

class Taddy_Leg : public SceneOf<Taddy_Leg, Taddy_Mend> {
public:
    static const TaddyMendLook& bearLook();

    explicit Taddy_Leg(const TaddyMendLook& look = bearLook()) : SceneOf(look) {}
    ~Taddy_Leg() override = default;
};

#pragma once
// The arm repair: the teddy misses its right arm; the arm goes back on from the left tray and
// the needle sews it on in the seam close-up.
#include "Taddy_Mend.h"
#include "engine/scene.h"

class Taddy_hand : public SceneOf<Taddy_hand, Taddy_Mend> {
public:
    static const TaddyMendLook& bearLook();

    explicit Taddy_hand(const TaddyMendLook& look = bearLook()) : SceneOf(look) {}
    ~Taddy_hand() override = default;
};

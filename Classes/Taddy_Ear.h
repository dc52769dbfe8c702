#pragma once
// The ear repair: the teddy has lost its right ear; the spare ear snaps onto its place and the
// needle sews it on in the seam close-up.
#include "Taddy_Mend.h"
#include "engine/scene.h"

class Taddy_Ear : public SceneOf<Taddy_Ear, Taddy_Mend> {
public:
    static const TaddyMendLook& bearLook();

    explicit Taddy_Ear(const TaddyMendLook& look = bearLook()) : SceneOf(look) {}
    ~Taddy_Ear() override = default;
};

#pragma once
// The panda's ear repair: the loose ear snaps onto the head where the left ear is missing and the
// needle sews it on in the seam close-up.
#include "Taddy_Mend.h"

class TaddyPanda_Ear : public SceneOf<TaddyPanda_Ear, Taddy_Mend> {
public:
    static const TaddyMendLook& pandaLook();

    TaddyPanda_Ear() : SceneOf(pandaLook()) {}
    ~TaddyPanda_Ear() override = default;
};

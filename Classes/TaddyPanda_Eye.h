#pragma once
// The panda's eye repair: its right eyeball is gone; the spare one snaps into the socket with a
// sound and two taps anywhere settle it. No close-up.
#include "Taddy_Eye.h"

class TaddyPanda_Eye : public SceneOf<TaddyPanda_Eye, Taddy_Eye> {
public:
    static const TaddyEyeLook& pandaLook();

    TaddyPanda_Eye() : SceneOf(pandaLook()) {}
    ~TaddyPanda_Eye() override = default;
};

#pragma once
// The fox's broken eye: the right eyeball is gone under a cross; a larger eyeball goes from the
// tray into the socket and two taps anywhere press it home. No close-up.
#include "Taddy_Eye.h"

class TaddyFox_Eye : public SceneOf<TaddyFox_Eye, Taddy_Eye> {
public:
    static const TaddyEyeLook& foxLook();

    TaddyFox_Eye() : SceneOf(foxLook()) {}
    ~TaddyFox_Eye() override = default;
};

#pragma once
// The fox's stuffing coming out of its head: three pieces of cotton pushed back (the fox's own
// face shows a second later), the spare ear put on, the head sewn in the seam close-up. It
// leaves the promotion pop-up as the counter left it.
#include "Taddy_Faceout.h"

class TaddyFox_Faceout : public SceneOf<TaddyFox_Faceout, Taddy_Faceout> {
public:
    static const TaddyFaceoutLook& foxLook();

    TaddyFox_Faceout() : SceneOf(foxLook()) {}
    ~TaddyFox_Faceout() override = default;
};

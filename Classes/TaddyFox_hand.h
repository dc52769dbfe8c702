#pragma once
// The fox's missing right arm: the loose arm from the left tray onto the shoulder, then the
// needle from the right tray into the seam close-up. No voice line at all.
#include "Taddy_Mend.h"
#include "engine/scene.h"

class TaddyFox_hand : public SceneOf<TaddyFox_hand, Taddy_Mend> {
public:
    static const TaddyMendLook& foxLook();

    TaddyFox_hand() : SceneOf(foxLook()) {}
    ~TaddyFox_hand() override = default;
};

#pragma once
// The fox's missing right ear: the spare ear from the left tray onto the head, where the fox's
// own ear shows again, then the needle from the right tray into the seam close-up.
#include "Taddy_Mend.h"
#include "engine/scene.h"

class TaddyFox_Ear : public SceneOf<TaddyFox_Ear, Taddy_Mend> {
public:
    static const TaddyMendLook& foxLook();

    TaddyFox_Ear() : SceneOf(foxLook()) {}
    ~TaddyFox_Ear() override = default;
};

#pragma once
// The fox's torn seam: the cut repair over the fox's look. The needle goes from the tray to the
// tear on the fox's head and the seam close-up sews it.
#include "Taddy_Cut.h"

class TaddyFox_Cut : public SceneOf<TaddyFox_Cut, Taddy_Cut> {
public:
    static const TaddyCutLook& foxLook();

    TaddyFox_Cut() : SceneOf(foxLook()) {}
    ~TaddyFox_Cut() override = default;
};

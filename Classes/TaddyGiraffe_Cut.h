#pragma once
// The giraffe's cut repair: the cut repair over the giraffe's look. Its eye leans towards the
// finger, and touching the resting needle clicks (twice when it is taken).
#include "Taddy_Cut.h"

class TaddyGiraffe_Cut : public SceneOf<TaddyGiraffe_Cut, Taddy_Cut> {
public:
    static const TaddyCutLook& giraffeLook();

    TaddyGiraffe_Cut() : SceneOf(giraffeLook()) {}
    ~TaddyGiraffe_Cut() override = default;
};

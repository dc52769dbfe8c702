#pragma once
// The panda's cut repair: the cut repair over the panda's look. The needle reaches the seam in
// silence; touching it at rest clicks whether it is taken or not.
#include "Taddy_Cut.h"

class TaddyPanda_Cut : public SceneOf<TaddyPanda_Cut, Taddy_Cut> {
public:
    static const TaddyCutLook& pandaLook();

    TaddyPanda_Cut() : SceneOf(pandaLook()) {}
    ~TaddyPanda_Cut() override = default;
};

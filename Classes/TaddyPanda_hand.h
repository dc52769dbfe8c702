#pragma once
// The panda's hand repair: the right hand goes back on from the left tray and the needle sews it
// on in the seam close-up. Touching the resting needle, or the hand at any time, clicks.
#include "Taddy_Mend.h"

class TaddyPanda_hand : public SceneOf<TaddyPanda_hand, Taddy_Mend> {
public:
    static const TaddyMendLook& pandaLook();

    TaddyPanda_hand() : SceneOf(pandaLook()) {}
    ~TaddyPanda_hand() override = default;
};

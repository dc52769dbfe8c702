#pragma once
// The panda's leg repair: the right leg goes back on from the left tray and the needle sews it on
// in the seam close-up. Two voice lines open it, a praise line ends it.
#include "Taddy_Mend.h"

class TaddyPanda_Leg : public SceneOf<TaddyPanda_Leg, Taddy_Mend> {
public:
    static const TaddyMendLook& pandaLook();

    TaddyPanda_Leg() : SceneOf(pandaLook()) {}
    ~TaddyPanda_Leg() override = default;
};

#pragma once
// The giraffe's ear repair: the ear goes back on its root (the head's own ear picture shows) and
// the needle sews it on in the seam close-up. Its eye leans towards the finger.
#include "Taddy_Mend.h"

class TaddyGiraffe_Ear : public SceneOf<TaddyGiraffe_Ear, Taddy_Mend> {
public:
    static const TaddyMendLook& giraffeLook();

    TaddyGiraffe_Ear() : SceneOf(giraffeLook()) {}
    ~TaddyGiraffe_Ear() override = default;
};

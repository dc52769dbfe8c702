#pragma once
// The giraffe's eye repair: the spare eye goes over the crossed-out one, two taps anywhere settle
// it and the giraffe's own eye shows again beneath it. No close-up.
#include "Taddy_Eye.h"

class TaddyGiraffe_Eye : public SceneOf<TaddyGiraffe_Eye, Taddy_Eye> {
public:
    static const TaddyEyeLook& giraffeLook();

    TaddyGiraffe_Eye() : SceneOf(giraffeLook()) {}
    ~TaddyGiraffe_Eye() override = default;
};

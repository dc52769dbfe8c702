#pragma once
// The giraffe's sticker repair: the sticker repair over the giraffe's look, its two torn spots on
// the head and on the towel.
#include "Taddy_Stiker.h"

// The settings layer of the running giraffe sticker repair (null when there is none).
extern SettingButton* setting_Giraffe;

class TaddyGiraffe_Sticker : public SceneOf<TaddyGiraffe_Sticker, Taddy_Stiker> {
public:
    static const TaddyStikerLook& giraffeLook();

    TaddyGiraffe_Sticker() : SceneOf(giraffeLook()) {}
    ~TaddyGiraffe_Sticker() override = default;
};

#pragma once
// The panda's sticker repair: the sticker repair over the panda's look, its two torn spots on the
// leg and on the hand.
#include "Taddy_Stiker.h"

// The settings layer of the running panda sticker repair (null when there is none).
extern SettingButton* setting_Panda;

class TaddyPanda_Sticker : public SceneOf<TaddyPanda_Sticker, Taddy_Stiker> {
public:
    static const TaddyStikerLook& pandaLook();

    TaddyPanda_Sticker() : SceneOf(pandaLook()) {}
    ~TaddyPanda_Sticker() override = default;
};

#pragma once
// The fox's two tears: each is covered with a sticker taken from the sticker button, given a
// picture in the chooser and sewn on in the sticker close-up. The sticker repair over the fox's
// look; its settings layer is published in setting_btn_fox.
#include "Taddy_Stiker.h"

// The settings layer of the running fox sticker repair (null when there is none).
extern SettingButton* setting_btn_fox;

class TaddyFox_Stiker : public SceneOf<TaddyFox_Stiker, Taddy_Stiker> {
public:
    static const TaddyStikerLook& foxLook();

    TaddyFox_Stiker() : SceneOf(foxLook()) {}
    ~TaddyFox_Stiker() override = default;
};

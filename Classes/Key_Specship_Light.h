#pragma once
// The spaceship's lamp scene: the cracked lamp is pulled off and falls, and a new lamp from the
// tray goes into its place.
#include "Clockwork_Swap.h"

class Key_Specship_Light : public SceneOf<Key_Specship_Light, Clockwork_Swap> {
public:
    static const ClockworkSwapLook& look();

    Key_Specship_Light() : SceneOf(look()) {}
    ~Key_Specship_Light() override = default;
};

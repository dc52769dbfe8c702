#pragma once
// The spaceship's winding-key scene: the key goes from the tray into the key hole, is wound with three
// taps and let go with a fourth, and the spaceship hops about.
#include "Clockwork_Winding.h"

class Key_Specship_Key : public SceneOf<Key_Specship_Key, Clockwork_Winding> {
public:
    static const ClockworkWindingLook& look();

    Key_Specship_Key() : SceneOf(look()) {}
    ~Key_Specship_Key() override = default;
};

#pragma once
// The clockwork boy's winding-key scene: the key goes from the tray into the key hole, is wound with three
// taps and let go with a fourth, and the clockwork boy hops about.
#include "Clockwork_Winding.h"

class Key_Boy_Key : public SceneOf<Key_Boy_Key, Clockwork_Winding> {
public:
    static const ClockworkWindingLook& look();

    Key_Boy_Key() : SceneOf(look()) {}
    ~Key_Boy_Key() override = default;
};

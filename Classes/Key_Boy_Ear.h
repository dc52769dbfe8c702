#pragma once
// The clockwork boy's ear repair: the ear goes back on from the left tray, and the glue from
// the right tray opens Zoom_Ear, where it is painted on.
#include "Clockwork_Glue.h"

class Key_Boy_Ear : public SceneOf<Key_Boy_Ear, Clockwork_Glue> {
public:
    static const ClockworkGlueLook& look();

    Key_Boy_Ear() : SceneOf(look()) {}
    ~Key_Boy_Ear() override = default;
};

#pragma once
// The clockwork boy's leg repair: the leg goes back on from the left tray, and the glue from
// the right tray opens Zoom_Leg, where it is painted on.
#include "Clockwork_Glue.h"

class Key_Boy_Leg : public SceneOf<Key_Boy_Leg, Clockwork_Glue> {
public:
    static const ClockworkGlueLook& look();

    Key_Boy_Leg() : SceneOf(look()) {}
    ~Key_Boy_Leg() override = default;
};

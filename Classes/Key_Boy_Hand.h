#pragma once
// The clockwork boy's hand repair: the hand goes back on from the left tray, and the glue from
// the right tray opens Zoom_Hand, where it is painted on.
#include "Clockwork_Glue.h"

class Key_Boy_Hand : public SceneOf<Key_Boy_Hand, Clockwork_Glue> {
public:
    static const ClockworkGlueLook& look();

    Key_Boy_Hand() : SceneOf(look()) {}
    ~Key_Boy_Hand() override = default;
};

#pragma once
// The spaceship's window-pane scene: the broken pane is pulled off and falls out of the picture,
// and a new pane from the tray goes into the window.
#include "Clockwork_Swap.h"

class Key_Specship_BrokenGlass : public SceneOf<Key_Specship_BrokenGlass, Clockwork_Swap> {
public:
    static const ClockworkSwapLook& look();

    Key_Specship_BrokenGlass() : SceneOf(look()) {}
    ~Key_Specship_BrokenGlass() override = default;
};

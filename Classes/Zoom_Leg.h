#pragma once
// The glue close-up of the clockwork boy's right leg: pushed by Key_Boy_Leg once the glue tube
// reaches the joint; it pops back with BACK_CUT at 100 once the glue is painted on.
#include "Zoom_Glue.h"
#include "engine/scene.h"

class Zoom_Leg : public SceneOf<Zoom_Leg, Zoom_Glue> {
public:
    static const ZoomGlueLook& look();

    Zoom_Leg() : SceneOf(look()) {}
    ~Zoom_Leg() override = default;
};

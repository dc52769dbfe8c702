#pragma once
// The glue close-up of the clockwork boy's right ear: pushed by Key_Boy_Ear once the glue tube
// reaches the joint; it pops back with BACK_CUT at 100 once the glue is painted on.
#include "Zoom_Glue.h"
#include "engine/scene.h"

class Zoom_Ear : public SceneOf<Zoom_Ear, Zoom_Glue> {
public:
    static const ZoomGlueLook& look();

    Zoom_Ear() : SceneOf(look()) {}
    ~Zoom_Ear() override = default;
};

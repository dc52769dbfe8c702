#pragma once
// The glue close-up of the clockwork boy's right hand: pushed by Key_Boy_Hand once the glue tube
// reaches the joint; it pops back with BACK_CUT at 100 once the glue is painted on.
#include "Zoom_Glue.h"
#include "engine/scene.h"

class Zoom_Hand : public SceneOf<Zoom_Hand, Zoom_Glue> {
public:
    static const ZoomGlueLook& look();

    Zoom_Hand() : SceneOf(look()) {}
    ~Zoom_Hand() override = default;
};

#pragma once
// The panda's face-stuffing repair: stuffing comes out of the panda's face and its right ear is
// gone. Three cotton pushes close the face, the ear goes back and the needle sews it on.
#include "Taddy_Faceout.h"

class TaddyPanda_Facecut : public SceneOf<TaddyPanda_Facecut, Taddy_Faceout> {
public:
    static const TaddyFaceoutLook& pandaLook();

    TaddyPanda_Facecut() : SceneOf(pandaLook()) {}
    ~TaddyPanda_Facecut() override = default;
};

#pragma once
#include "MiniGame_Frame_H.h"

// The second robot; its board stands 27 units below the point the pieces grow out of.
class MiniGame_Robot2_H : public MiniGame_Frame_H {
public:
    MiniGame_Robot2_H();
    static engine::Scene* scene();
    static MiniGame_Robot2_H* create();
};

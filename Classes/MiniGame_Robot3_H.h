#pragma once
#include "MiniGame_Frame_H.h"

// The third robot, whose pieces start growing early.
class MiniGame_Robot3_H : public MiniGame_Frame_H {
public:
    MiniGame_Robot3_H();
    static engine::Scene* scene();
    static MiniGame_Robot3_H* create();
};

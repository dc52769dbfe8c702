#pragma once
#include "MiniGame_Frame_H.h"

// The fifth robot, whose pieces start growing early.
class MiniGame_Robot5_H : public MiniGame_Frame_H {
public:
    MiniGame_Robot5_H();
    static engine::Scene* scene();
    static MiniGame_Robot5_H* create();
};

#pragma once
#include "MiniGame_Frame_H.h"

// The first robot; every piece wiggles the other way round.
class MiniGame_Robot1_H : public MiniGame_Frame_H {
public:
    MiniGame_Robot1_H();
    static engine::Scene* scene();
    static MiniGame_Robot1_H* create();
};

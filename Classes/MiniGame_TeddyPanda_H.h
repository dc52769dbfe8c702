#pragma once
#include "MiniGame_Frame_H.h"

// The panda teddy, last of the ring: its next button leads back to the bus.
class MiniGame_TeddyPanda_H : public MiniGame_Frame_H {
public:
    MiniGame_TeddyPanda_H();
    static engine::Scene* scene();
    static MiniGame_TeddyPanda_H* create();
};

#pragma once
#include "MiniGame_Frame_H.h"

// The fox teddy, the largest puzzle of the ring.
class MiniGame_TeddyFox_H : public MiniGame_Frame_H {
public:
    MiniGame_TeddyFox_H();
    static engine::Scene* scene();
    static MiniGame_TeddyFox_H* create();
};

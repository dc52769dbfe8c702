#pragma once
#include "MiniGame_Frame_H.h"

// The bus, first of the ring; its two wheels are one picture and fill either wheel slot.
class MiniGame_Bus_H : public MiniGame_Frame_H {
public:
    MiniGame_Bus_H();
    static engine::Scene* scene();
    static MiniGame_Bus_H* create();
};

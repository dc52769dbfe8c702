#pragma once
#include "MiniGame_Frame_H.h"

// The tractor: its wheels grow to sizes of their own, and play comes on while the last turn of the wiggle still runs.
class MiniGame_Tractor_H : public MiniGame_Frame_H {
public:
    MiniGame_Tractor_H();
    static engine::Scene* scene();
    static MiniGame_Tractor_H* create();
};

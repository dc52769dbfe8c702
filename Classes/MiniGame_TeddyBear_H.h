#pragma once
#include "MiniGame_Frame_H.h"

// The teddy bear, whose pieces start growing early.
class MiniGame_TeddyBear_H : public MiniGame_Frame_H {
public:
    MiniGame_TeddyBear_H();
    static engine::Scene* scene();
    static MiniGame_TeddyBear_H* create();
};

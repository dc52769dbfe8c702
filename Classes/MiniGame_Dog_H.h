#pragma once
#include "MiniGame_Frame_H.h"

// The dog; its bark loops until every effect is cut.
class MiniGame_Dog_H : public MiniGame_Frame_H {
public:
    MiniGame_Dog_H();
    static engine::Scene* scene();
    static MiniGame_Dog_H* create();
};

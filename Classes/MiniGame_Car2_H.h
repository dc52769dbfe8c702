#pragma once
#include "MiniGame_Frame_H.h"

// The second car; its horn loops from the completion until every effect is cut.
class MiniGame_Car2_H : public MiniGame_Frame_H {
public:
    MiniGame_Car2_H();
    static engine::Scene* scene();
    static MiniGame_Car2_H* create();
};

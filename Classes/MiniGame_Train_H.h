#pragma once
#include "MiniGame_Frame_H.h"

// The train; its two wagons fill either wagon slot, and its voice loops until every effect is cut.
class MiniGame_Train_H : public MiniGame_Frame_H {
public:
    MiniGame_Train_H();
    static engine::Scene* scene();
    static MiniGame_Train_H* create();
};

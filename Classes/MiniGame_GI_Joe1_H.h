#pragma once
#include "MiniGame_Frame_H.h"

// The first toy soldier; each of its six pieces fits its own silhouette only.
class MiniGame_GI_Joe1_H : public MiniGame_Frame_H {
public:
    MiniGame_GI_Joe1_H();
    static engine::Scene* scene();
    static MiniGame_GI_Joe1_H* create();
};

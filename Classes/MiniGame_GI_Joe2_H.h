#pragma once
#include "MiniGame_Frame_H.h"

// The second toy soldier: no toy voice at the completion but a fanfare of a voice clip and a gun
// shot, and the celebration after it, 1.2 s after the completing lift.
class MiniGame_GI_Joe2_H : public MiniGame_Frame_H {
public:
    MiniGame_GI_Joe2_H();
    static engine::Scene* scene();
    static MiniGame_GI_Joe2_H* create();

    void Final_Sound(float dt = 0);
    void Gun_Sound(float dt = 0);

protected:
    void startCelebration() override;
};

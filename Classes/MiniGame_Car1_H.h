#pragma once
#include "MiniGame_Frame_H.h"

// The first car: piece 1 comes to rest on the board centre rather than on its marker, and only
// the snap of a wheel (pieces 3 and 4, either wheel slot) lifts both wheels over piece 2.
class MiniGame_Car1_H : public MiniGame_Frame_H {
public:
    MiniGame_Car1_H();
    static engine::Scene* scene();
    static MiniGame_Car1_H* create();

protected:
    engine::Vec2 restPoint(int k, engine::Vec2 slot) const override;
    void applyPlacedZ(int k, int owner) override;
};

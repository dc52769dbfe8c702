#pragma once
#include "MiniGame_Frame_H.h"

// The fourth robot: its feet (pieces 5 and 6) fill either foot slot, and a snap restacks only
// its own half of the board, the body (pieces 1 to 4) or the feet.
class MiniGame_Robot4_H : public MiniGame_Frame_H {
public:
    MiniGame_Robot4_H();
    static engine::Scene* scene();
    static MiniGame_Robot4_H* create();

protected:
    void applyPlacedZ(int k, int owner) override;
};

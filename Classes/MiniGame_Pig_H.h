#pragma once
#include "MiniGame_Frame_H.h"

// The pig: two slot groups of two (pieces 3 and 4, pieces 5 and 6), each piece tagged with its
// index less one, and a snap that restacks only its own set of pieces.
class MiniGame_Pig_H : public MiniGame_Frame_H {
public:
    MiniGame_Pig_H();
    static engine::Scene* scene();
    static MiniGame_Pig_H* create();

protected:
    void pieceCreated(int k, QIRImage* piece) override;
    void pieceGrabbed(int k) override;
    void applyPlacedZ(int k, int owner) override;

private:
    int tagCounter = 0;  // the tag the next piece gets
};

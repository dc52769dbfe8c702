#pragma once
// The clockwork spaceship drawn from its part pictures. Each fault has a look of its own (the
// parts it draws, their order and places), and the repaired ship one more; the broken figure
// draws the look of its fault and each repair scene draws the ship in the look of its fault, with
// the scene's own pieces laid among the rows.
#include <vector>

#include "FigureTable.h"

class ClockworkShip {
public:
    ClockworkShip() = delete;

    enum Part {
        UpBody, DownBody, BodyCut, BodyObject, SecondLight, Object, Light, Shit, Glass, BrokenGlass, Window, Dent,
        KeyHole, Cut, LightCrack, WindingKey, kParts
    };
    // Faults as the counter draws them.
    enum Fault { kPane = 1, kDent = 2, kKey = 3, kLamp = 4 };

    static const char* picture(Part p);
    // The look of a fault (1 to 4); null for any other number.
    static const FigureTable* look(int fault);
    static const FigureTable& repaired();
    // The row of `p` in the look of `fault` (or the repaired ship for 0); -1 when it has none.
    static int row(int fault, Part p);
};

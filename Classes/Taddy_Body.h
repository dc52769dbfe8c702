#pragma once
// A teddy drawn from its part pictures: the figure table of its parts (picture, design point,
// mirroring, anchor) in drawing order. Every view of a teddy kind (broken and repaired figure,
// repair scenes) builds the same body and then hides parts or lays pictures of its own around it.
#include "FigureTable.h"

// The teddy family's names for the kit's types.
using TaddyPoint = DesignPoint;
using TaddyPicture = DesignPicture;
using TaddyPart = FigurePart;
using TaddyExtra = FigureExtra;

class Taddy_Body : public FigureTable {
public:
    // The teddy bear's parts, by row of its table.
    enum BearPart {
        RightHand, LeftHand, Stomach, LeftLeg, RightLeg, Face, LeftEar, RightEar, LeftEyeShadow, RightEyeShadow,
        LeftEyeWhite, LeftEyeball, RightEyeWhite, RightEyeball, Lips, Nose, NeckBelt, MouthLine, kBearParts
    };

    explicit Taddy_Body(std::vector<TaddyPart> parts) : FigureTable(std::move(parts)) {}
    static const Taddy_Body& bear();
};

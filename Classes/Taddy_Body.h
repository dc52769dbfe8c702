#pragma once
// A teddy drawn from its part pictures: the table of parts (picture, design point, mirroring,
// anchor) in drawing order. Every view of a teddy kind (broken and repaired figure, repair
// scenes) builds the same body and then hides parts or lays pictures of its own around it.
#include <functional>
#include <vector>

#include "TaddyKit.h"

namespace engine {
class Node;
}

struct TaddyPart {
    const char* file = nullptr;
    float x = 0, y = 0;
    bool mirrored = false;
    float anchorX = 0.5f, anchorY = 0.5f;
};

// A picture of a holder's own, added among the parts before row `beforeRow` (the row count:
// after the last), stretched by the factors times `scale`.
struct TaddyExtra {
    const char* file = nullptr;
    float x = 0, y = 0;
    float scale = 1;
    int beforeRow = 0;
};

class Taddy_Body {
public:
    // The teddy bear's parts, by row of its table.
    enum BearPart {
        RightHand, LeftHand, Stomach, LeftLeg, RightLeg, Face, LeftEar, RightEar, LeftEyeShadow, RightEyeShadow,
        LeftEyeWhite, LeftEyeball, RightEyeWhite, RightEyeball, Lips, Nose, NeckBelt, MouthLine, kBearParts
    };

    explicit Taddy_Body(std::vector<TaddyPart> parts) : parts_(std::move(parts)) {}
    static const Taddy_Body& bear();

    size_t size() const { return parts_.size(); }
    const TaddyPart& part(size_t row) const { return parts_[row]; }

    // Adds every part to `parent` in table order, stretched, into `sprites` (one per row), with
    // the extras in between (their sprites into `extraSprites` when given). The rows in `leftOut`
    // are not made at all: their entries in `sprites` stay null. False when a sprite could not
    // be made.
    bool build(engine::Node* parent, std::vector<QIRImage*>& sprites, const std::vector<TaddyExtra>& extras = {},
               std::vector<QIRImage*>* extraSprites = nullptr, const std::vector<int>& leftOut = {}) const;

private:
    std::vector<TaddyPart> parts_;
};

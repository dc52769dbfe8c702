#pragma once
// The fox teddy's 22 parts, by row of its table in drawing order: the legs under everything,
// the yellow patch over everything. Every view of the fox builds one of these two bodies.
#include <vector>

#include "Taddy_Body.h"

struct TaddyFrameLook;

class TaddyFox_Body {
public:
    TaddyFox_Body() = delete;

    enum Part {
        LeftLeg, RightLeg, Tail, Torso, LeftArm, RightArm, RightEar, LeftEar, Face, RightEyeBase, LeftEyeBase,
        RightEyeOverlay, LeftEyeOverlay, RightEyeball, LeftEyeball, Eyebrows, MouthPatch, MouthLine, Lips, Nose,
        BellyPatch, YellowPatch, kFoxParts
    };

    // The whole fox: the right ear and the face mirrored.
    static const Taddy_Body& whole();
    // The stuffing fault's fox: the face drawn as its picture stands.
    static const Taddy_Body& faceUnmirrored();

    // A repair scene's frame showing `body` with the `missing` parts hidden; the fox's eyes never
    // follow the finger.
    static void inFrame(TaddyFrameLook& frame, std::vector<int> missing, const Taddy_Body& body = whole());
};

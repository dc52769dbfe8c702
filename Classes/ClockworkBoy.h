#pragma once
// The clockwork boy drawn from his thirteen part pictures, always at the same design points.
// The broken figure and every repair scene draw him from `figure()` (the face kept in proportion)
// and leave out or cover the part a fault takes; the repaired figure draws `repaired()`: the
// winding key behind him, then every part stretched.
#include "FigureTable.h"

class ClockworkBoy {
public:
    ClockworkBoy() = delete;

    // The parts, by row of `figure()`, in drawing order.
    enum Part { LeftHand, LeftLeg, RightLeg, Body, Face, Hair, RightHand, LeftEar, RightEar, LeftEye, RightEye, Lips, Nose, kParts };

    static const FigureTable& figure();
    // Row 0 the winding key, then the parts (a part's row is its Part + 1).
    static const FigureTable& repaired();
    static constexpr int kRepairedKey = 0;
    static int repairedRow(Part p) { return static_cast<int>(p) + 1; }

    // A fault's look on the counter (faults 1 to 7): the part it leaves out and what it lays over.
    static const FigureLook* look(int fault);

    // The winding key: behind the repaired boy, and in the key scene's tray.
    static constexpr const char* kKey = "Vr_Boy_Key.png";
    static constexpr DesignPoint kKeyAt{460, 344};
    static constexpr float kKeyScale = 0.5f;  // times the mean factor
    // The glue tube of his glue repairs and their close-ups.
    static constexpr const char* kGlueTube = "Vr_glue.png";
    // The crossed-out eye over the empty right socket.
    static constexpr const char* kCrossedEye = "Vr_Eye_Cross.png";
    static constexpr DesignPoint kRightEyeAt{422, 605};
};

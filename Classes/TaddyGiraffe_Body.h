#pragma once
// The giraffe teddy drawn from its nine part pictures, back to front; its broken and repaired
// figures and its four repair scenes all build this body.
#include "Taddy_Body.h"

struct TaddyGiraffe_Body {
    enum Part { Body, Pattern, EarBack, Ear, Bow, Eye, Lips, Nose, Towel, kParts };
    static const Taddy_Body& body();
};

/*
 * Supplies the ear close-up's table: its own list of eighteen checkpoints makes layCheckpoints
 * place them one by one and skip the two-row layout.
 */
#include "Zoom_Ear.h"

const ZoomGlueLook& Zoom_Ear::look() {
    // Checkpoints 8 and 10 lie on one point.
    static const ZoomGlueLook look{
        {"Vr_Ear_ZoomView.png", 304, 574},
        0.99f,
        {"Vr_Ear_ZoomGlue.png", 414, 570},
        {220, 622},
        {{425, 657}, {380, 507}, {404, 507}, {380, 527}, {404, 527}, {380, 547}, {404, 547}, {380, 567}, {404, 567},
         {380, 567}, {404, 587}, {380, 587}, {424, 607}, {380, 607}, {440, 627}, {393, 627}, {465, 657}, {410, 647}},
    };
    return look;
}

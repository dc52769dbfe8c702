#include "Zoom_Leg.h"

const ZoomGlueLook& Zoom_Leg::look() {
    // The ninth checkpoint lies one step further right than the hand's.
    static const ZoomGlueLook look{
        {"Vr_Leg_ZoomView.png", 398, 626}, 0.99f, {"Vr_Leg_ZoomGlue.png", 352, 645}, {200, 622}, {}, 20,
    };
    return look;
}

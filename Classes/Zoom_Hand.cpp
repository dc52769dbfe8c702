/*
 * Holds the hand close-up's table; an empty checkpoint list selects the two-row layout.
 */
#include "Zoom_Hand.h"

const ZoomGlueLook& Zoom_Hand::look() {
    static const ZoomGlueLook look{
        {"Vr_Hand_ZoomView.png", 384, 576}, 0.98f, {"Vr_Hand_ZoomGlue.png", 344, 620}, {220, 622}, {}, 0,
    };
    return look;
}

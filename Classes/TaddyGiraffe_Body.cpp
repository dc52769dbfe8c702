/*
 * Holds the giraffe's part pictures in one body, built on the first call and shared afterwards;
 * the rows must follow the Part enum, which other tables use to hide parts.
 */
#include "TaddyGiraffe_Body.h"

const Taddy_Body& TaddyGiraffe_Body::body() {
    static const Taddy_Body body({
        {"Vr_TaddyGiraffe_Body.png", 340, 557},
        {"Vr_TaddyGiraffe_Body_Pattern.png", 475, 477},
        {"Vr_TaddyGiraffe_Ear_Back.png", 565, 752},
        {"Vr_TaddyGiraffe_Ear.png", 565, 738},
        {"var_bow_test_123.png", 522, 775},
        {"Vr_TaddyGiraffe_Eye1.png", 333, 782},
        {"Vr_TaddyGiraffe_Lips.png", 223, 706},
        {"Vr_TaddyGiraffe_Nose.png", 183, 864},
        {"Vr_TaddyGiraffe_Towel.png", 495, 525},
    });
    return body;
}

/*
 * Holds the panda's part pictures in one shared table, built on the first call, whose row numbers
 * are the values of the Part enum.
 */
#include "TaddyPanda_Body.h"

// A row added or moved here needs the same change in Part: row 3, for instance, is LeftEar, and
// the looks and repairs pick parts by these numbers.
const Taddy_Body& TaddyPanda_Body::body() {
    static const Taddy_Body body({
        {"Vr_TaddyPanda_Stomach.png", 387, 385},
        {"Vr_TaddyPanda_Left_Leg.png", 253, 263},
        {"Vr_TaddyPanda_Right_Leg.png", 485, 270},
        {"Vr_TaddyPanda_Ear.png", 274, 697},
        {"Vr_TaddyPanda_Right_Ear.png", 486, 693},
        {"Vr_TaddyPanda_Right_Hand.png", 343, 415},
        {"Vr_TaddyPanda_Left_Hand.png", 400, 415},
        {"Vr_TaddyPanda_Neck.png", 373, 457},
        {"Vr_TaddyPanda_Face.png", 380, 610},
        {"Vr_TaddyPanda_Mouth.png", 378, 555},
        {"Vr_TaddyPanda_Left_Eye_Back_Part.png", 362, 575},
        {"Vr_TaddyPanda_Right_Eye_Back_Part.png", 372, 575},
        {"Vr_TaddyPanda_Left_Eye_Boll.png", 290, 605},
        {"Vr_TaddyPanda_Eye_Boll.png", 447, 608},
        {"Vr_TaddyPanda_Nose.png", 378, 545},
    });
    return body;
}

/*
 * Holds the bear's part pictures in one shared table, built on the first call, with rows in the
 * order of the BearPart enum.
 */
#include "Taddy_Body.h"

// Left and right parts often share one picture, the second one mirrored. The hands are anchored
// halfway up a side edge, so their x places that edge and not the picture's middle.
const Taddy_Body& Taddy_Body::bear() {
    static const Taddy_Body body({
        {.file = "Taddy_1_Right_Hand.png", .x = 400, .y = 383, .anchorX = 0, .anchorY = 0.5f},
        {.file = "Taddy_1_Right_Hand.png", .x = 315, .y = 387, .mirrored = true, .anchorX = 1, .anchorY = 0.5f},
        {"Taddy_1_stomach.png", 362, 334},
        {"Taddy_1_Laft_Lag.png", 270, 271},
        {.file = "Taddy_1_Laft_Lag.png", .x = 449, .y = 273, .mirrored = true},
        {"Taddy_1_Full_Face.png", 367, 626},
        {"Taddy_1_Ear.png", 180, 778},
        {.file = "Taddy_1_Ear.png", .x = 551, .y = 770, .mirrored = true},
        {"Taddy_1_Eye_Shedow.png", 229, 577},
        {"Taddy_1_Eye_Shedow.png", 502, 622},
        {"Taddy_1_Eye_White_Portion.png", 227, 575},
        {"Taddy_1_Eye_Boll.png", 228, 575},
        {"Taddy_1_Eye_White_Portion.png", 502, 621},
        {"Taddy_1_Eye_Boll.png", 502, 621},
        {"Taddy_1_Lips.png", 371, 486},
        {"Taddy_1_Nose.png", 366, 541},
        {"Taddy_1_Nack_Belt.png", 362, 397},
        {"Taddy_1_Mouth_Black_Line.png", 371, 520},
    });
    return body;
}

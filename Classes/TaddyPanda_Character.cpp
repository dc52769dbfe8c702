/*
 * Describes the panda's seven faults as data for the shared teddy figure, which finds a look by
 * its position in the list and then draws it over the panda's body.
 */
#include "TaddyPanda_Character.h"

#include "TaddyPanda_Body.h"

using P = TaddyPanda_Body;

// The table is static because the figure keeps only a reference to it, so it must outlive each
// figure.
const TaddyCharacterTable& TaddyPanda_Character::pandaTable() {
    static const TaddyCharacterTable table = [] {
        // One past the last row (Nose is 14, this is 15), so an extra placed before it comes after
        // all the parts.
        const int afterAll = P::kParts;
        TaddyCharacterTable t;
        t.body = &TaddyPanda_Body::body();
        // Fault n is read from entry n - 1, so the order must follow the fault numbers.
        t.looks = {
            {.fault = 1, .extras = {{.file = "Vr_TaddyPanda Cut.png", .x = 294, .y = 700, .beforeRow = afterAll}}},
            {.fault = 2, .leftOut = {P::LeftEar}},
            {.fault = 3,
             .extras = {{.file = "Taddy_1_Cross.png", .x = 452, .y = 621, .beforeRow = afterAll}},
             .leftOut = {P::RightEyeball}},
            {.fault = 4,
             .extras = {{.file = "Stiker_Cotton_1.png", .x = 228, .y = 226, .scale = 0.8f, .beforeRow = afterAll},
                        {.file = "Stiker_Cotton_1.png", .x = 365, .y = 377, .scale = 0.6f, .beforeRow = afterAll}}},
            // The stuffed face lies over the face and under the mouth, eyes and nose.
            {.fault = 5,
             .hidden = {P::RightEar},
             .extras =
                 {{.file = "Vr_TeddyPanda_CottonFace.png", .x = 380, .y = 610, .scale = 1.01f, .beforeRow = P::Mouth},
                  {.file = "Cotton_2.png", .x = 484, .y = 670, .scale = 0.6f, .beforeRow = afterAll}}},
            {.fault = 6, .hidden = {P::RightHand}},
            {.fault = 7, .hidden = {P::RightLeg}},
        };
        t.logsLevel = true;
        return t;
    }();
    return table;
}

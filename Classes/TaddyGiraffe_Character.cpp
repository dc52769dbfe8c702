/*
 * Lists the giraffe's four faults as parts to hide and pictures to add, for the base figure to
 * draw.
 */
#include "TaddyGiraffe_Character.h"

#include "TaddyGiraffe_Body.h"

using G = TaddyGiraffe_Body;

const TaddyCharacterTable& TaddyGiraffe_Character::giraffeTable() {
    static const TaddyCharacterTable table = [] {
        const int afterAll = G::kParts;
        TaddyCharacterTable t;
        t.body = &TaddyGiraffe_Body::body();
        // The fault numbers are the giraffe's own: stickers are 4 here but 7 for the fox, which is
        // why TStiker asks for look 4. Extras before row 9 come after the towel, the last part.
        t.looks = {
            {.fault = 1, .extras = {{.file = "Taddy_Cut.png", .x = 207, .y = 748, .beforeRow = afterAll}}},
            {.fault = 2, .hidden = {G::Ear}},  // its root stays
            {.fault = 3,
             .hidden = {G::Eye},
             .extras = {{.file = "Vr_TaddyGiraffe_Eye_Cross.png", .x = 333, .y = 782, .beforeRow = afterAll}}},
            {.fault = 4,
             .extras = {{.file = "Stiker_Cotton_1.png", .x = 188, .y = 738, .scale = 0.8f, .beforeRow = afterAll},
                        {.file = "Stiker_Cotton_1.png", .x = 465, .y = 494, .scale = 0.6f, .beforeRow = afterAll}}},
        };
        t.logsBackKey = false;
        return t;
    }();
    return table;
}

#include "TaddyGiraffe_Character.h"

#include "TaddyGiraffe_Body.h"

using G = TaddyGiraffe_Body;

const TaddyCharacterTable& TaddyGiraffe_Character::giraffeTable() {
    static const TaddyCharacterTable table = [] {
        const int afterAll = G::kParts;
        TaddyCharacterTable t;
        t.body = &TaddyGiraffe_Body::body();
        t.looks = {
            {1, {}, {{"Taddy_Cut.png", 207, 748, 1, afterAll}}},
            {2, {G::Ear}, {}},  // its root stays
            {3, {G::Eye}, {{"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782, 1, afterAll}}},
            {4, {},
             {{"Stiker_Cotton_1.png", 188, 738, 0.8f, afterAll}, {"Stiker_Cotton_1.png", 465, 494, 0.6f, afterAll}}},
        };
        t.logsBackKey = false;
        return t;
    }();
    return table;
}

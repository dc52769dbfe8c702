#include "TaddyPanda_Character.h"

#include "TaddyPanda_Body.h"

using P = TaddyPanda_Body;

const TaddyCharacterTable& TaddyPanda_Character::pandaTable() {
    static const TaddyCharacterTable table = [] {
        const int afterAll = P::kParts;
        TaddyCharacterTable t;
        t.body = &TaddyPanda_Body::body();
        t.looks = {
            {1, {}, {{"Vr_TaddyPanda Cut.png", 294, 700, 1, afterAll}}},
            {2, {}, {}, nullptr, {P::LeftEar}},
            {3, {}, {{"Taddy_1_Cross.png", 452, 621, 1, afterAll}}, nullptr, {P::RightEyeball}},
            {4, {},
             {{"Stiker_Cotton_1.png", 228, 226, 0.8f, afterAll}, {"Stiker_Cotton_1.png", 365, 377, 0.6f, afterAll}}},
            // The stuffed face lies over the face and under the mouth, eyes and nose.
            {5, {P::RightEar},
             {{"Vr_TeddyPanda_CottonFace.png", 380, 610, 1.01f, P::Mouth}, {"Cotton_2.png", 484, 670, 0.6f, afterAll}}},
            {6, {P::RightHand}, {}},
            {7, {P::RightLeg}, {}},
        };
        t.logsLevel = true;
        return t;
    }();
    return table;
}

#include "TaddyFox_Character.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

const TaddyCharacterTable& TaddyFox_Character::foxTable() {
    constexpr int afterAll = F::kFoxParts;
    static const TaddyCharacterTable table = [] {
        TaddyCharacterTable t;
        t.body = &F::whole();
        t.looks = {
            {1, {}, {{"Taddy_Cut.png", 261, 664, 1, afterAll}}},
            {2, {F::RightEar}, {}},
            {3, {F::RightEyeball}, {{"Taddy_1_Cross.png", 465, 710, 1, afterAll}}},
            // The stuffing behind the whole fox and the stuffed face in the face's place, under the eyes.
            {4, {F::RightEar, F::Face},
             {{"Taddy_Fox_Cotton.png", 536, 754, 1, 0}, {"Taddy_Fox_FaceCoton.png", 418, 651, 1, F::Face + 1}},
             &F::faceUnmirrored()},
            {5, {F::RightArm}, {}},
            {6, {F::RightLeg}, {}},
            {7, {},
             {{"Stiker_Cotton_1.png", 291, 700, 0.8f, afterAll}, {"Stiker_Cotton_1.png", 367, 313, 0.6f, afterAll}}},
        };
        t.logsBackKey = false;
        return t;
    }();
    return table;
}

TaddyFox_Character* TaddyFox_Character::create() { return engine::makeAutoreleased<TaddyFox_Character>(); }

engine::Scene* TaddyFox_Character::scene() { return SceneKit::sceneWith(create()); }

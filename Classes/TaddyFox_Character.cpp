/*
 * Describes the broken fox as data: foxTable lists what each of the seven faults hides and adds,
 * and the constructor passes that table to the base figure. create makes the figure and scene
 * wraps a new one.
 */
#include "TaddyFox_Character.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

const TaddyCharacterTable& TaddyFox_Character::foxTable() {
    // Equals 22, one past the last row, so these extras are drawn over the yellow patch.
    constexpr int afterAll = F::kFoxParts;
    static const TaddyCharacterTable table = [] {
        TaddyCharacterTable t;
        t.body = &F::whole();
        // In fault 4 the stuffed face goes before row 9, which puts it in the hidden face's place
        // and below the eye bases. The two tears of fault 7 stand at the same points as in the
        // sticker repair, so move them together.
        t.looks = {
            {.fault = 1, .extras = {{.file = "Taddy_Cut.png", .x = 261, .y = 664, .beforeRow = afterAll}}},
            {.fault = 2, .hidden = {F::RightEar}},
            {.fault = 3,
             .hidden = {F::RightEyeball},
             .extras = {{.file = "Taddy_1_Cross.png", .x = 465, .y = 710, .beforeRow = afterAll}}},
            // The stuffing behind the whole fox and the stuffed face in the face's place, under the eyes.
            {.fault = 4,
             .hidden = {F::RightEar, F::Face},
             .extras = {{.file = "Taddy_Fox_Cotton.png", .x = 536, .y = 754, .beforeRow = 0},
                        {.file = "Taddy_Fox_FaceCoton.png", .x = 418, .y = 651, .beforeRow = F::Face + 1}},
             .body = &F::faceUnmirrored()},
            {.fault = 5, .hidden = {F::RightArm}},
            {.fault = 6, .hidden = {F::RightLeg}},
            {.fault = 7,
             .extras = {{.file = "Stiker_Cotton_1.png", .x = 291, .y = 700, .scale = 0.8f, .beforeRow = afterAll},
                        {.file = "Stiker_Cotton_1.png", .x = 367, .y = 313, .scale = 0.6f, .beforeRow = afterAll}}},
        };
        t.logsBackKey = false;
        return t;
    }();
    return table;
}

TaddyFox_Character* TaddyFox_Character::create() { return engine::makeAutoreleased<TaddyFox_Character>(); }

engine::Scene* TaddyFox_Character::scene() { return SceneKit::sceneWith(create()); }

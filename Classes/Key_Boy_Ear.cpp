/*
 * Supplies the ear repair as one table of settings, which the header's constructor hands to
 * Clockwork_Glue.
 */
#include "Key_Boy_Ear.h"

#include "GameAssets.h"
#include "Zoom_Ear.h"

const ClockworkGlueLook& Key_Boy_Ear::look() {
    // Filled once, on the first call; being static, it keeps the returned reference valid after
    // look() ends.
    static const ClockworkGlueLook look = [] {
        ClockworkGlueLook l;
        l.frame = {.glue = true, .opening = "I Guess its broken.m4a"};
        l.part = ClockworkBoy::RightEar;
        l.snapAt = {581, 660};
        l.movesTarget = true;  // the glue goes 50 units above the ear's snap point
        l.glueAt = {581, 710};
        l.arrow2 = {.file = GameAssets::kDropArrow,
                    .layer = 0,
                    .at = {476, 655},
                    .first = {486, 655},
                    .second = {466, 655},
                    .mirrored = true,
                    .shown = false};
        l.firstTouchVoice = "Ear.m4a";
        l.clicksFirstMove = true;
        l.snapVoice = "Its glue time.m4a";
        // Only the function's address is stored, so no close-up scene is built here.
        l.closeUp = &Zoom_Ear::scene;
        return l;
    }();
    return look;
}

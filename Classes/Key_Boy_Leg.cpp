/*
 * Supplies the settings for the leg repair, built once on the first call to look() and shared by
 * reference from then on.
 */
#include "Key_Boy_Leg.h"

#include "GameAssets.h"
#include "Zoom_Leg.h"

const ClockworkGlueLook& Key_Boy_Leg::look() {
    static const ClockworkGlueLook look = [] {
        ClockworkGlueLook l;
        l.frame = {.glue = true, .opening = "Ohhhh i broke it.m4a", .later = {"Can you please fix it for me.m4a"}};
        l.part = ClockworkBoy::RightLeg;
        l.snapAt = {362, 250};
        l.movesTarget = true;  // the glue goes 100 units above the leg's snap point
        l.glueAt = {362, 350};
        l.arrow2 = {.file = GameAssets::kDropArrow,
                    .layer = 0,
                    .at = {306, 305},
                    .first = {316, 305},
                    .second = {296, 305},
                    .mirrored = true,
                    .shown = false};
        l.clicksFirstMove = true;
        l.snapSounds = {"Leg.m4a", "Its glue time.m4a"};
        l.underBody = true;
        // This stores the function itself, not its result, so no close-up scene is created while
        // the table is being filled.
        l.closeUp = &Zoom_Leg::scene;
        return l;
    }();
    return look;
}

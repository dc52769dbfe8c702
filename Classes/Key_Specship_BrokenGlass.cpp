#include "Key_Specship_BrokenGlass.h"

const ClockworkSwapLook& Key_Specship_BrokenGlass::look() {
    static const ClockworkSwapLook look = [] {
        ClockworkSwapLook l;
        // The crash first, before anything is built; no praise: the scene's own line is its last.
        l.frame = {.glue = false,
                   .opening = "glass break.m4a",
                   .later = {"I Guess its broken.m4a", "Can you please fix it for me.m4a"},
                   .voicesFirst = true,
                   .praises = false};
        l.fault = ClockworkShip::kPane;
        l.broken = ClockworkShip::BrokenGlass;
        l.dropAt = {356, 399};
        l.fresh = ClockworkShip::Glass;
        l.freshScale = 0.4f;  // its smaller box decides the drop; full size once in
        l.indicatorAt = {400, 722};
        l.targetArrowAt = {342, 488};
        l.fallTo = -150;
        l.fallOutOfReach = true;
        l.snapTo = {372, 520};
        l.snapSeconds = 0.3f;
        l.snapSounds = {"Glass change.m4a", "Wow its like new again.m4a"};
        return l;
    }();
    return look;
}

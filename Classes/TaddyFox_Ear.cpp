#include "TaddyFox_Ear.h"

#include "TaddyFox_Body.h"
#include "Taddy_Ear.h"

using F = TaddyFox_Body;

// The bear's bench, target, needle, arrows and voice lines; the fox's spare ear gives way to
// the fox's own ear, and no seam picture shows.
const TaddyMendLook& TaddyFox_Ear::foxLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_Ear::bearLook();
        F::inFrame(l.frame, {F::RightEar});
        l.spare = {"Ear.png", 257, 90};
        l.spareScale = 0.4f;
        l.spareHome = {257, 90};
        l.spareSnaps = false;
        l.sparePark = {10000, 10000};
        l.seamLine = {};
        l.successLog = "SUCUESS TADDY FOX EAR";
        l.successLogTimes = 2;
        return l;
    }();
    return look;
}

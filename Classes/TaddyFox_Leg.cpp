#include "TaddyFox_Leg.h"

#include "TaddyFox_Body.h"
#include "Taddy_Leg.h"

using F = TaddyFox_Body;

// The bear's leg repair (bench, needle, arrows, voice lines) with the fox's leg and hip.
const TaddyMendLook& TaddyFox_Leg::foxLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_Leg::bearLook();
        F::inFrame(l.frame, {F::RightLeg});
        l.spare.file = "Lag.png";
        l.spareTarget = l.needleTarget = {483, 267};
        l.needleTargetOfItsOwn = true;
        l.successLog = "SUCUESS TADDY FOX LEG";
        return l;
    }();
    return look;
}

#include "TaddyFox_Leg.h"

#include "TaddyFox_Body.h"
#include "TaddyFox_hand.h"

using F = TaddyFox_Body;

// The fox's arm repair with the leg's own values.
const TaddyMendLook& TaddyFox_Leg::foxLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = TaddyFox_hand::foxLook();
        l.frame.missing = {F::RightLeg};
        l.frame.voices = {{"Fix the missing part.m4a", 0.5f}, {"Please help me.m4a", 2.0f}};
        l.frame.arrow1 = taddyPickArrow(250, 180);
        l.frame.arrow2 = taddyDropArrow(384, 289);
        l.frame.praise = "Superb.m4a";
        l.spare.file = "Lag.png";
        l.spareTarget = l.needleTarget = {483, 267};
        l.successLog = "SUCUESS TADDY FOX LEG";
        return l;
    }();
    return look;
}

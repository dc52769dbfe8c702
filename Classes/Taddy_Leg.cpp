/*
 * Holds the values of a mend scene, taken from a copy of the arm repair's look; fields not set
 * here follow any change made there.
 */
#include "Taddy_Leg.h"

#include "Taddy_hand.h"

using B = Taddy_Body;

// The arm repair's look with the leg's own values.
const TaddyMendLook& Taddy_Leg::bearLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_hand::bearLook();
        l.frame.missing = {B::RightLeg};
        l.frame.voices = {{"Fix the missing part.m4a", 0.5f}, {"Please help me.m4a", 2.0f}};
        l.frame.arrow1 = taddyPickArrow(250, 180);
        l.frame.arrow2 = taddyDropArrow(384, 289);
        l.frame.praise = "Superb.m4a";
        // Only the file changes; the spare keeps the arm's coordinates.
        l.spare.file = "leg_Move.png";
        l.spareTarget = {456, 273};
        l.needleTarget = {456, 350};
        l.successLog = "SUCUESS TADDY LEG";
        return l;
    }();
    return look;
}

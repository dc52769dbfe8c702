/*
 * Holds the values of a mend scene that sews on one spare part; the steps themselves run in
 * Taddy_Mend.
 */
#include "Taddy_Ear.h"

using B = Taddy_Body;

const TaddyMendLook& Taddy_Ear::bearLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &Taddy_Body::bear();
        l.frame.missing = {B::RightEar};
        l.frame.voices = {{"Somthing is missing.m4a"}};
        l.frame.trays = {257, 511};
        l.frame.followingEyes = {B::LeftEyeball, B::RightEyeball};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        l.frame.arrow2 = taddyDropArrow(466, 755);
        l.frame.praise = "Wow its like new again.m4a";
        l.spare = {"Taddy_1_Ear.png", 257, 100};
        l.spareHome = {257, 100};
        l.spareMirrored = true;
        // With a snapping spare the missing body row stays hidden, and the spare picture itself
        // stays on the head.
        l.spareSnaps = true;
        // Equal points let Taddy_Mend::buildScene use one node for both targets.
        l.spareTarget = l.needleTarget = {551, 770};
        l.seamLine = {"Line_Ear.png", 531, 758};
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TADDY EAR";
        return l;
    }();
    return look;
}

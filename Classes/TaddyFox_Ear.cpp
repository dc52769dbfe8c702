#include "TaddyFox_Ear.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

const TaddyMendLook& TaddyFox_Ear::foxLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &F::whole();
        l.frame.missing = {F::RightEar};
        l.frame.voices = {{"Somthing is missing.m4a"}};
        l.frame.trays = {257, 511};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        l.frame.arrow2 = taddyDropArrow(466, 755);
        l.frame.praise = "Wow its like new again.m4a";
        l.spare = {"Ear.png", 257, 90};
        l.spareScale = 0.4f;
        l.spareHome = {257, 90};
        l.spareMirrored = true;
        l.sparePark = {10000, 10000};
        l.spareTarget = l.needleTarget = {551, 770};  // one target for the ear and the needle
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TADDY FOX EAR";
        l.successLogTimes = 2;
        return l;
    }();
    return look;
}

#include "TaddyFox_hand.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

const TaddyMendLook& TaddyFox_hand::foxLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &F::whole();
        l.frame.missing = {F::RightArm};
        l.frame.trays = {257, 511};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        // The drop arrow's first move carries it from its set-up point to the shoulder.
        l.frame.arrow2 = {{367, 378}, {471, 445}, {451, 445}, true};
        l.spare = {"right_Hand.png", 257, 80};
        l.spareHome = {257, 100};
        l.spareTarget = l.needleTarget = {549, 463};
        l.needleTargetOfItsOwn = true;
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TADDY FOX HAND";
        return l;
    }();
    return look;
}

/*
 * Supplies the numbers that make the shared mend scene an arm repair; the scene keeps a reference
 * to them, so they live in a static.
 */
#include "Taddy_hand.h"

using B = Taddy_Body;

const TaddyMendLook& Taddy_hand::bearLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &Taddy_Body::bear();
        l.frame.missing = {B::RightHand};
        l.frame.trays = {257, 511};
        l.frame.followingEyes = {B::LeftEyeball, B::RightEyeball};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        l.frame.arrow2 = taddyDropArrow(367, 378);
        l.spare = {"Hand_Move.png", 257, 80};
        l.spareHome = {257, 100};
        l.spareTarget = {428, 382};
        // 70 units from the arm's target, so the needle gets a target of its own.
        l.needleTarget = {428, 452};
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TADDY HAND";
        return l;
    }();
    return look;
}

#include "TaddyPanda_hand.h"

#include "TaddyPanda_Body.h"

const TaddyMendLook& TaddyPanda_hand::pandaLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {TaddyPanda_Body::RightHand};
        l.frame.trays = {257, 511};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        l.frame.arrow2 = taddyDropArrow(367, 378);
        l.spare = {"Vr_TaddyPanda_Right_Hand.png", 177, 80};
        l.spareScale = 0.6f;
        l.spareHome = {177, 100};
        l.spareTarget = {470, 425};
        l.needleTarget = {428, 452};
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TaddyPanda_HAnd";
        l.needleClick = TaddyClick::OnStillTouch;
        l.spareClick = TaddyClick::OnAnyTouch;
        return l;
    }();
    return look;
}

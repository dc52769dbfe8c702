#include "TaddyPanda_Ear.h"

#include "TaddyPanda_Body.h"

const TaddyMendLook& TaddyPanda_Ear::pandaLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.leftOut = {TaddyPanda_Body::LeftEar};
        l.frame.voices = {{"Somthing is missing.m4a"}};
        l.frame.trays = {257, 511};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        l.frame.arrow2 = taddyDropArrow(200, 735);
        l.frame.praise = "Wow its like new again.m4a";
        l.spare = {"Vr_TaddyPanda_Ear.png", 257, 100};
        l.spareHome = {257, 100};
        l.spareSnaps = true;
        l.spareTarget = l.needleTarget = {274, 697};
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TaddyPanda_Ear";
        l.needleClick = TaddyClick::OnStillTouch;
        l.spareClick = TaddyClick::OnAnyTouch;
        return l;
    }();
    return look;
}

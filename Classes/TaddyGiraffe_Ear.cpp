#include "TaddyGiraffe_Ear.h"

#include "TaddyGiraffe_Body.h"

const TaddyMendLook& TaddyGiraffe_Ear::giraffeLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l;
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.missing = {TaddyGiraffe_Body::Ear};
        l.frame.voices = {{"Somthing is missing.m4a"}};
        l.frame.trays = {257, 511};
        l.frame.followingEyes = {TaddyGiraffe_Body::Eye};
        l.frame.arrow1 = taddyPickArrow(238, 228);
        l.frame.arrow2 = taddyDropArrow(450, 735);
        l.frame.praise = "Wow its like new again.m4a";
        l.spare = {"Vr_TaddyGiraffe_Ear.png", 257, 90};
        l.spareHome = {257, 100};
        l.spareHides = true;
        l.spareTarget = l.needleTarget = {565, 738};
        l.needle = {"Hand_soi.png", 511, 100};
        l.arrowOverNeedle = {510, 191};
        l.successLog = "SUCUESS TADDY GIRRAFE EAR";
        l.needleClick = l.spareClick = TaddyClick::OnStillTouch;
        return l;
    }();
    return look;
}

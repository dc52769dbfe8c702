#include "TaddyGiraffe_Cut.h"

#include "TaddyGiraffe_Body.h"

const TaddyCutLook& TaddyGiraffe_Cut::giraffeLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l;
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.voices = {{"Please help me.m4a"}};
        l.frame.trays = {384};
        l.frame.followingEyes = {TaddyGiraffe_Body::Eye};
        l.frame.arrow1 = taddyPickArrow(384, 228);
        l.frame.arrow2 = taddyDropArrow(109, 743);
        l.frame.praise = "Wow its like new again.m4a";
        l.cutMark = {"Taddy_Cut.png", 207, 748};
        l.seamLine = {"Line.png", 207, 748};
        l.needle = {"Hand_soi.png", 382, 93};
        l.target = {207, 830};
        l.successLog = "SUCUESS TADDY GIRRAFE CUT";
        l.needleClick = TaddyClick::OnStillTouch;
        l.grabClicksTwice = true;
        return l;
    }();
    return look;
}

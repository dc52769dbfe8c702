#include "TaddyPanda_Cut.h"

#include "TaddyPanda_Body.h"

const TaddyCutLook& TaddyPanda_Cut::pandaLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l;
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.voices = {{"Please help me.m4a"}};
        l.frame.trays = {384};
        l.frame.arrow1 = taddyPickArrow(384, 228);
        l.frame.arrow2 = taddyDropArrow(199, 703);
        l.frame.needleSound = nullptr;
        l.frame.praise = "Wow its like new again.m4a";
        l.cutMark = {"Vr_TaddyPanda Cut.png", 294, 700};
        l.seamLine = {"Line.png", 294, 700};
        l.needle = {"Hand_soi.png", 382, 93};
        l.target = {294, 790};
        l.successLog = "SUCUESS TaddyPanda_Cut";
        l.needleClick = TaddyClick::OnStillTouch;
        return l;
    }();
    return look;
}

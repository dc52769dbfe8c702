#include "TaddyPanda_Cut.h"

#include "TaddyPanda_Body.h"

// The bear's cut repair with the panda's body and seam; no eye moves and the needle is silent.
const TaddyCutLook& TaddyPanda_Cut::pandaLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l = Taddy_Cut::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.followingEyes = {};
        l.frame.arrow2 = taddyDropArrow(199, 703);
        l.frame.needleSound = nullptr;
        l.cutMark = {"Vr_TaddyPanda Cut.png", 294, 700};
        l.seamLine = {"Line.png", 294, 700};
        l.target = {294, 790};
        l.successLog = "SUCUESS TaddyPanda_Cut";
        l.needleClick = TaddyClick::OnStillTouch;
        return l;
    }();
    return look;
}

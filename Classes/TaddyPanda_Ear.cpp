#include "TaddyPanda_Ear.h"

#include "Taddy_Ear.h"
#include "TaddyPanda_Body.h"

// The bear's ear repair with the panda's body, which lacks its left ear altogether; the spare
// stays where it snaps in, no eye moves and no seam picture follows.
const TaddyMendLook& TaddyPanda_Ear::pandaLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_Ear::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {};
        l.frame.leftOut = {TaddyPanda_Body::LeftEar};
        l.frame.followingEyes = {};
        l.frame.arrow2 = taddyDropArrow(200, 735);
        l.spare = {"Vr_TaddyPanda_Ear.png", 257, 100};
        l.spareMirrored = false;
        l.spareTarget = l.needleTarget = {274, 697};
        l.seamLine = {};
        l.successLog = "SUCUESS TaddyPanda_Ear";
        l.needleClick = TaddyClick::OnStillTouch;
        l.spareClick = TaddyClick::OnAnyTouch;
        return l;
    }();
    return look;
}

#include "TaddyPanda_hand.h"

#include "Taddy_hand.h"
#include "TaddyPanda_Body.h"

// The bear's arm repair with the panda's body and its own right hand, shrunk, as the spare.
const TaddyMendLook& TaddyPanda_hand::pandaLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_hand::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {TaddyPanda_Body::RightHand};
        l.frame.followingEyes = {};
        l.spare = {"Vr_TaddyPanda_Right_Hand.png", 177, 80};
        l.spareScale = 0.6f;
        l.spareHome = {177, 100};
        l.spareTarget = {470, 425};
        l.successLog = "SUCUESS TaddyPanda_HAnd";
        l.needleClick = TaddyClick::OnStillTouch;
        l.spareClick = TaddyClick::OnAnyTouch;
        return l;
    }();
    return look;
}

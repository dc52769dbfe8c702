#include "TaddyPanda_Leg.h"

#include "TaddyPanda_Body.h"
#include "TaddyPanda_hand.h"

// The hand repair's look with the leg's own values; a touch that takes nothing stays silent.
const TaddyMendLook& TaddyPanda_Leg::pandaLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = TaddyPanda_hand::pandaLook();
        l.frame.missing = {TaddyPanda_Body::RightLeg};
        l.frame.voices = {{"Fix the missing part.m4a", 0.5f}, {"Please help me.m4a", 2.0f}};
        l.frame.arrow1 = taddyPickArrow(250, 180);
        l.frame.arrow2 = taddyDropArrow(384, 289);
        l.frame.praise = "Superb.m4a";
        l.spare = {"Vr_TaddyPanda_Right_Leg.png", 257, 80};
        l.spareScale = 0.5f;
        l.spareHome = {257, 100};
        l.spareTarget = {456, 273};
        l.needleTarget = {456, 350};
        l.successLog = "SUCUESS TaddyPanda_Leg";
        l.needleClick = l.spareClick = TaddyClick::OnGrab;
        return l;
    }();
    return look;
}

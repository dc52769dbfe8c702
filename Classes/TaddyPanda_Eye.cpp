#include "TaddyPanda_Eye.h"

#include "TaddyPanda_Body.h"

// The bear's eye repair with the panda's body, which lacks its right eyeball altogether: the
// spare is the eye, and it snaps in with a sound.
const TaddyEyeLook& TaddyPanda_Eye::pandaLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l = Taddy_Eye::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {};
        l.frame.leftOut = {TaddyPanda_Body::RightEyeball};
        l.frame.arrow2 = taddyDropArrow(350, 620);
        l.target = {442, 621};
        l.cross = {"Taddy_1_Cross.png", 452, 621};
        l.spare = {"Vr_TaddyPanda_Eye_Boll.png", 382, 73};
        l.eyeWhite = -1;
        l.seatSound = "Hand.m4a";
        l.clicksInEveryStep = true;
        return l;
    }();
    return look;
}

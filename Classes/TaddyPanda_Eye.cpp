#include "TaddyPanda_Eye.h"

#include "TaddyPanda_Body.h"

const TaddyEyeLook& TaddyPanda_Eye::pandaLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l;
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.leftOut = {TaddyPanda_Body::RightEyeball};
        l.frame.voices = {{"I Guess its broken.m4a"}};
        l.frame.trays = {384};
        l.frame.arrow1 = taddyPickArrow(384, 200);
        l.frame.arrow2 = taddyDropArrow(350, 620);
        l.target = {442, 621};
        l.cross = {"Taddy_1_Cross.png", 452, 621};
        l.spare = {"Vr_TaddyPanda_Eye_Boll.png", 382, 73};
        l.eyeWhite = -1;  // the spare is the eye
        l.seatSound = "Hand.m4a";
        l.spareClick = TaddyClick::OnStillTouch;
        return l;
    }();
    return look;
}

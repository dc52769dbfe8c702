#include "TaddyGiraffe_Eye.h"

#include "TaddyGiraffe_Body.h"

const TaddyEyeLook& TaddyGiraffe_Eye::giraffeLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l;
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.missing = {TaddyGiraffe_Body::Eye};
        l.frame.voices = {{"I Guess its broken.m4a"}};
        l.frame.trays = {384};
        l.frame.arrow1 = taddyPickArrow(384, 200);
        l.frame.arrow2 = taddyDropArrow(240, 782);
        l.target = {333, 782};
        l.cross = {"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782};
        l.spare = {"Vr_TaddyGiraffe_Eye1.png", 382, 73};
        l.eyeWhite = TaddyGiraffe_Body::Eye;
        l.spareClick = TaddyClick::OnStillTouch;
        return l;
    }();
    return look;
}

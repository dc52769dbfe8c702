#include "TaddyGiraffe_Eye.h"

#include "TaddyGiraffe_Body.h"

// The bear's eye repair with the giraffe's body, cross and eye; its own eye shows again at the
// second tap.
const TaddyEyeLook& TaddyGiraffe_Eye::giraffeLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l = Taddy_Eye::bearLook();
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.missing = {TaddyGiraffe_Body::Eye};
        l.frame.arrow2 = taddyDropArrow(240, 782);
        l.target = {333, 782};
        l.cross = {"Vr_TaddyGiraffe_Eye_Cross.png", 333, 782};
        l.spare = {"Vr_TaddyGiraffe_Eye1.png", 382, 73};
        l.eyeWhite = TaddyGiraffe_Body::Eye;
        l.clicksInEveryStep = true;
        return l;
    }();
    return look;
}

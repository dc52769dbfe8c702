#include "TaddyFox_Eye.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

// The bear's bench, spare in the tray, pick arrow and voice line; the fox's eye, and a click on
// every touch of the idle new eye.
const TaddyEyeLook& TaddyFox_Eye::foxLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l = Taddy_Eye::bearLook();
        F::inFrame(l.frame, {F::RightEyeball});
        l.frame.arrow2 = taddyDropArrow(390, 718);
        l.target = {465, 711};
        l.cross = {"Taddy_1_Cross.png", 465, 710};
        l.spare.file = "Eye_Boll.png";
        l.eyeWhite = -1;
        l.clicksInEveryStep = true;
        return l;
    }();
    return look;
}

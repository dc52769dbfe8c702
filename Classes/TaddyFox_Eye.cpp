#include "TaddyFox_Eye.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

const TaddyEyeLook& TaddyFox_Eye::foxLook() {
    static const TaddyEyeLook look = [] {
        TaddyEyeLook l;
        l.frame.body = &F::whole();
        l.frame.missing = {F::RightEyeball};
        l.frame.voices = {{"I Guess its broken.m4a"}};
        l.frame.trays = {384};
        l.frame.arrow1 = taddyPickArrow(384, 200);
        l.frame.arrow2 = taddyDropArrow(390, 718);
        l.target = {465, 711};
        l.cross = {"Taddy_1_Cross.png", 465, 710};
        l.spare = {"Eye_Boll.png", 382, 73};
        l.clicksInEveryStep = true;
        return l;
    }();
    return look;
}

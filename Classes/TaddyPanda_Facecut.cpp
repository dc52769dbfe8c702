#include "TaddyPanda_Facecut.h"

#include "TaddyPanda_Body.h"

using P = TaddyPanda_Body;

// The bear's face-stuffing repair with the panda's body: its face stays under the stuffed face
// (which lies under the mouth), the tuft above everything, and the ear goes back unmirrored.
const TaddyFaceoutLook& TaddyPanda_Facecut::pandaLook() {
    static const TaddyFaceoutLook look = [] {
        TaddyFaceoutLook l = Taddy_Faceout::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {P::RightEar};
        l.frame.bodyExtras = {
            {.file = "Vr_TeddyPanda_CottonFace.png", .x = 380, .y = 610, .scale = 1.01f, .beforeRow = P::Mouth},
            {.file = "Cotton_2.png", .x = 484, .y = 670, .scale = 0.6f, .beforeRow = P::kParts}};
        l.frame.arrow2 = taddyDropArrow(410, 755);
        l.face = P::Face;
        l.ear = P::RightEar;
        l.stuffedFaceExtra = 0;
        l.stuffingExtra = 1;
        l.spareEar.file = "Vr_TaddyPanda_Right_Ear.png";
        l.spareEarMirrored = false;
        l.faceTarget = {487, 673};
        l.needleTarget = {480, 740};
        l.successLog = "SUCUESS TaddyPanda_Facecut";
        return l;
    }();
    return look;
}

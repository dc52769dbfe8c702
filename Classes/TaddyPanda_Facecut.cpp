#include "TaddyPanda_Facecut.h"

#include "TaddyPanda_Body.h"

using P = TaddyPanda_Body;

const TaddyFaceoutLook& TaddyPanda_Facecut::pandaLook() {
    static const TaddyFaceoutLook look = [] {
        TaddyFaceoutLook l;
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {P::RightEar};
        // The stuffed face lies over the face and under the mouth; the tuft above everything.
        l.frame.bodyExtras = {{"Vr_TeddyPanda_CottonFace.png", 380, 610, 1.01f, P::Mouth},
                              {"Cotton_2.png", 484, 670, 0.6f, P::kParts}};
        l.frame.layers = 3;
        l.frame.trayLayer = 0;
        l.frame.bodyLayer = l.frame.arrowLayer = 1;
        l.frame.cupboard = true;
        l.frame.trays = {157, 384, 611};
        l.frame.arrow1 = taddyPickArrow(148, 196);
        l.frame.arrow2 = taddyDropArrow(410, 755);
        l.frame.praise = "Awesome.m4a";
        l.frame.parksOnCompletion = true;
        l.face = P::Face;
        l.ear = P::RightEar;
        l.stuffedFaceExtra = 0;
        l.stuffingExtra = 1;
        l.cottonButton = {"Cotton_btn.png", 155, 91};
        l.spareEar = {"Vr_TaddyPanda_Right_Ear.png", 382, 93};
        l.spareEarMirrored = false;
        l.needle = {"Hand_soi.png", 600, 110};
        l.cottonPiece = {"Cotton_move.png", 155, 91};
        l.faceTarget = {487, 673};
        l.needleTarget = {480, 740};
        l.arrowOverEar = {384, 196};
        l.arrowOverNeedle = {606, 196};
        l.successLog = "SUCUESS TaddyPanda_Facecut";
        return l;
    }();
    return look;
}

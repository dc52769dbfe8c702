#include "TaddyFox_Faceout.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

const TaddyFaceoutLook& TaddyFox_Faceout::foxLook() {
    static const TaddyFaceoutLook look = [] {
        TaddyFaceoutLook l;
        l.frame.body = &F::faceUnmirrored();
        l.frame.missing = {F::Face, F::RightEar};
        // The stuffing behind the whole fox, the stuffed face in the face's place under the eyes.
        l.frame.bodyExtras = {{"Taddy_Fox_Cotton.png", 536, 754, 1, 0},
                              {"Taddy_Fox_FaceCoton.png", 418, 651, 1, F::Face + 1}};
        l.frame.hidesPopup = false;
        l.frame.layers = 3;
        l.frame.trayLayer = 0;
        l.frame.bodyLayer = 1;
        l.frame.arrowLayer = 1;
        l.frame.cupboard = true;
        l.frame.trays = {157, 384, 611};
        l.frame.arrow1 = taddyPickArrow(148, 196);
        l.frame.arrow2 = taddyDropArrow(466, 755);
        l.frame.praise = "Awesome.m4a";
        l.frame.parksOnCompletion = true;
        l.face = F::Face;
        l.ear = F::RightEar;
        l.cottonButton = {"Cotton_btn.png", 155, 91};
        l.spareEar = {"Ear.png", 382, 93};
        l.spareEarScale = 0.5f;
        l.spareEarSnaps = false;
        l.needle = {"Hand_soi.png", 600, 110};
        l.cottonPiece = {"Cotton_move.png", 155, 91};
        l.faceTarget = {540, 774};
        l.needleTarget = {540, 800};
        l.arrowOverEar = {384, 196};
        l.arrowOverNeedle = {606, 196};
        l.successLog = "SUCUESS TADDY FOX FACEOUT";
        return l;
    }();
    return look;
}

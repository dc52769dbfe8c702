#include "TaddyFox_Faceout.h"

#include "TaddyFox_Body.h"

using F = TaddyFox_Body;

// The bear's bench, tools, targets, arrows and praise; the fox's body and stuffing, its spare
// ear giving way to its own, and the promotion pop-up left as it was.
const TaddyFaceoutLook& TaddyFox_Faceout::foxLook() {
    static const TaddyFaceoutLook look = [] {
        TaddyFaceoutLook l = Taddy_Faceout::bearLook();
        F::inFrame(l.frame, {F::Face, F::RightEar}, F::faceUnmirrored());
        // The stuffing behind the whole fox, the stuffed face in the face's place under the eyes.
        l.frame.bodyExtras = {{.file = "Taddy_Fox_Cotton.png", .x = 536, .y = 754, .beforeRow = 0},
                              {.file = "Taddy_Fox_FaceCoton.png", .x = 418, .y = 651, .beforeRow = F::Face + 1}};
        l.frame.hidesPopup = false;
        l.face = F::Face;
        l.ear = F::RightEar;
        l.spareEar.file = "Ear.png";
        l.spareEarScale = 0.5f;
        l.spareEarSnaps = false;
        l.successLog = "SUCUESS TADDY FOX FACEOUT";
        return l;
    }();
    return look;
}

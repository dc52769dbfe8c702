#include "TaddyGiraffe_Ear.h"

#include "Taddy_Ear.h"
#include "TaddyGiraffe_Body.h"

// The bear's ear repair with the giraffe's body and eye: the loose ear goes out of sight on its
// place, where the head's own ear shows, and no seam picture follows.
const TaddyMendLook& TaddyGiraffe_Ear::giraffeLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_Ear::bearLook();
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.missing = {TaddyGiraffe_Body::Ear};
        l.frame.followingEyes = {TaddyGiraffe_Body::Eye};
        l.frame.arrow2 = taddyDropArrow(450, 735);
        l.spare = {"Vr_TaddyGiraffe_Ear.png", 257, 90};
        l.spareMirrored = l.spareSnaps = false;
        l.spareHides = true;
        l.spareTarget = l.needleTarget = {565, 738};
        l.seamLine = {};
        l.successLog = "SUCUESS TADDY GIRRAFE EAR";
        l.needleClick = l.spareClick = TaddyClick::OnStillTouch;
        return l;
    }();
    return look;
}

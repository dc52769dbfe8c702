#include "TaddyPanda_Leg.h"

#include "Taddy_Leg.h"
#include "TaddyPanda_Body.h"

// The bear's leg repair with the panda's body and its own right leg, shrunk, as the spare.
const TaddyMendLook& TaddyPanda_Leg::pandaLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_Leg::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.missing = {TaddyPanda_Body::RightLeg};
        l.frame.followingEyes = {};
        l.spare.file = "Vr_TaddyPanda_Right_Leg.png";
        l.spareScale = 0.5f;
        l.successLog = "SUCUESS TaddyPanda_Leg";
        return l;
    }();
    return look;
}

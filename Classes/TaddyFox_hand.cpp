#include "TaddyFox_hand.h"

#include "TaddyFox_Body.h"
#include "Taddy_hand.h"

using F = TaddyFox_Body;

// The bear's bench, trays, needle and pick arrow; the fox's arm, shoulder and drop arrow.
const TaddyMendLook& TaddyFox_hand::foxLook() {
    static const TaddyMendLook look = [] {
        TaddyMendLook l = Taddy_hand::bearLook();
        F::inFrame(l.frame, {F::RightArm});
        // The drop arrow's first move carries it from its set-up point to the shoulder.
        l.frame.arrow2 = {.at = {367, 378}, .first = {471, 445}, .second = {451, 445}, .mirrored = true};
        l.spare.file = "right_Hand.png";
        l.spareTarget = l.needleTarget = {549, 463};
        l.needleTargetOfItsOwn = true;
        l.successLog = "SUCUESS TADDY FOX HAND";
        return l;
    }();
    return look;
}

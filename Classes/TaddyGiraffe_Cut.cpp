/*
 * Adapts the bear's cut repair to the giraffe by changing a copy of its look, so whatever is not
 * set here stays as the bear has it.
 */
#include "TaddyGiraffe_Cut.h"

#include "TaddyGiraffe_Body.h"

// The bear's cut repair with the giraffe's body, seam, eye and clicks.
const TaddyCutLook& TaddyGiraffe_Cut::giraffeLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l = Taddy_Cut::bearLook();
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.followingEyes = {TaddyGiraffe_Body::Eye};
        l.frame.arrow2 = taddyDropArrow(109, 743);
        l.cutMark = {"Taddy_Cut.png", 207, 748};
        l.seamLine = {"Line.png", 207, 748};
        // The needle's goal lies 82 units above the centre of the cut, 830 against 748.
        l.target = {207, 830};
        l.successLog = "SUCUESS TADDY GIRRAFE CUT";
        l.needleClick = TaddyClick::OnStillTouch;
        l.grabClicksTwice = true;
        return l;
    }();
    return look;
}

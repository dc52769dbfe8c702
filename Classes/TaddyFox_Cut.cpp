#include "TaddyFox_Cut.h"

#include "TaddyFox_Body.h"

// The bear's bench, needle, arrows and voice lines; the fox's body, tear and success line.
const TaddyCutLook& TaddyFox_Cut::foxLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l = Taddy_Cut::bearLook();
        TaddyFox_Body::inFrame(l.frame, {});
        l.cutMark = {"Taddy_Cut.png", 261, 664};
        l.seamLine = {"Line.png", 261, 664};
        l.target = {261, 684};  // 20 units above the tear
        l.successLog = "SUCUESS TADDY FOX CUT";
        return l;
    }();
    return look;
}

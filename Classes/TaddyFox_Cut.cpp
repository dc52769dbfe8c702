#include "TaddyFox_Cut.h"

#include "TaddyFox_Body.h"

const TaddyCutLook& TaddyFox_Cut::foxLook() {
    static const TaddyCutLook look = [] {
        TaddyCutLook l;
        l.frame.body = &TaddyFox_Body::whole();
        l.frame.voices = {{"Please help me.m4a"}};
        l.frame.trays = {384};
        l.frame.arrow1 = taddyPickArrow(384, 228);
        l.frame.arrow2 = taddyDropArrow(149, 703);
        l.frame.praise = "Wow its like new again.m4a";
        l.cutMark = {"Taddy_Cut.png", 261, 664};
        l.seamLine = {"Line.png", 261, 664};
        l.needle = {"Hand_soi.png", 382, 93};
        l.target = {261, 684};  // 20 units above the tear
        l.successLog = "SUCUESS TADDY FOX CUT";
        return l;
    }();
    return look;
}

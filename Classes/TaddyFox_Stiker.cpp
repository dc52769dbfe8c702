#include "TaddyFox_Stiker.h"

#include "GameGlobals.h"
#include "TaddyFox_Body.h"

SettingButton* setting_btn_fox = nullptr;

// The bear's chooser with the fox's bench, tears and arrows.
const TaddyStikerLook& TaddyFox_Stiker::foxLook() {
    static const TaddyStikerLook look = [] {
        TaddyStikerLook l = Taddy_Stiker::bearLook();
        TaddyFrameLook& f = l.frame;
        f = TaddyFrameLook{};
        f.body = &TaddyFox_Body::whole();
        f.settingsGlobal = &setting_btn_fox;
        f.voices = {{"Please help me.m4a"}};
        f.layers = 4;  // tray, fox, stickers, chooser
        f.trayLayer = 0;
        f.bodyLayer = 1;
        f.arrowLayer = l.workLayer;
        f.cupboard = true;
        f.trays = {384};
        f.arrow1 = {{389, 191}, {389, 181}, {389, 191}, false};
        f.arrow2 = {{363, 698}, {353, 698}, {373, 698}, false};
        f.stickerRepair = true;
        l.spots = {{{{"Stiker_Cotton_1.png", 291, 700}, 0.8f, {298, 700}, &stiker_1, "SUCUESS TADDY FOX STICKER"},
                    {{"Stiker_Cotton_1.png", 367, 313}, 0.6f, {367, 323}, &stiker_2, "SUCUESS TADDY FOX STICKER 2"}}};
        l.secondArrowFirst = {280, 308};
        l.secondArrowSecond = {300, 308};
        l.settingsAway = {500000000, 5000000};
        l.settingsAwayScalesY = true;
        return l;
    }();
    return look;
}

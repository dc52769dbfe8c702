#include "TaddyFox_Stiker.h"

#include "GameGlobals.h"
#include "TaddyFox_Body.h"

SettingButton* setting_btn_fox = nullptr;

// The bear's bench, layers, chooser and hint arrow over the button; the fox's body, tears, drop
// arrow and settings layer.
const TaddyStikerLook& TaddyFox_Stiker::foxLook() {
    static const TaddyStikerLook look = [] {
        TaddyStikerLook l = Taddy_Stiker::bearLook();
        TaddyFox_Body::inFrame(l.frame, {});
        l.frame.settingsZ = 500;
        l.frame.settingsGlobal = &setting_btn_fox;
        l.frame.arrow2 = {.at = {363, 698}, .first = {353, 698}, .second = {373, 698}};
        l.spots = {{{{"Stiker_Cotton_1.png", 291, 700}, 0.8f, {298, 700}, &stiker_1, "SUCUESS TADDY FOX STICKER"},
                    {{"Stiker_Cotton_1.png", 367, 313}, 0.6f, {367, 323}, &stiker_2, "SUCUESS TADDY FOX STICKER 2"}}};
        l.settingsAway = {500000000, 5000000};
        l.settingsAwayScalesY = true;
        return l;
    }();
    return look;
}

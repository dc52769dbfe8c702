/*
 * Turns the bear's sticker repair into the panda's by copying its look once, on the first call,
 * and overriding what differs, so a change to the bear's look also reaches each field not set
 * here.
 */
#include "TaddyPanda_Sticker.h"

#include "GameGlobals.h"
#include "TaddyPanda_Body.h"

SettingButton* setting_Panda = nullptr;

// The bear's chooser and sticker button with the panda's spots, arrows and chooser stickers.
const TaddyStikerLook& TaddyPanda_Sticker::pandaLook() {
    static const TaddyStikerLook look = [] {
        TaddyStikerLook l = Taddy_Stiker::bearLook();
        l.frame.body = &TaddyPanda_Body::body();
        l.frame.settingsZ = 10;
        // Only the address is stored, so the look stays valid while the pointer behind it changes.
        l.frame.settingsGlobal = &setting_Panda;
        l.frame.arrow2 = {.at = {350, 260}, .first = {340, 260}, .second = {360, 260}};
        l.spots = {{{{"Stiker_Cotton_1.png", 228, 226}, 0.8f, {228, 235}, &stiker_1, "SUCUESS TADDY Panda STICKER"},
                    {{"Stiker_Cotton_1.png", 365, 377}, 0.6f, {365, 377}, &stiker_2, "SUCUESS TADDY Panda STICKER 2"}}};
        l.secondArrowJumps = true;
        // Midway between the two end points below, 10 units from each.
        l.secondArrowAt = {250, 360};
        l.secondArrowFirst = {240, 360};
        l.secondArrowSecond = {260, 360};
        // Both values lie far outside the 768 by 1024 board.
        l.settingsAway = {5000000, 500000};
        l.settingsAwayScalesY = true;
        l.choicesStretched = true;
        l.choicesPulseAtBoardSizeOnly = true;
        return l;
    }();
    return look;
}

/*
 * Turns the bear's sticker repair into the giraffe's by copying its look once, on the first call,
 * and replacing the body, spots and arrows, so fields not set here keep the bear's values.
 */
#include "TaddyGiraffe_Sticker.h"

#include "GameGlobals.h"
#include "TaddyGiraffe_Body.h"

SettingButton* setting_Giraffe = nullptr;

// The bear's chooser and sticker button with the giraffe's spots and arrows.
const TaddyStikerLook& TaddyGiraffe_Sticker::giraffeLook() {
    static const TaddyStikerLook look = [] {
        TaddyStikerLook l = Taddy_Stiker::bearLook();
        l.frame.body = &TaddyGiraffe_Body::body();
        l.frame.settingsZ = 500;
        // The look holds the variable's address, so the pointer can change after this table is
        // built.
        l.frame.settingsGlobal = &setting_Giraffe;
        l.frame.arrow2 = {.at = {300, 738}, .first = {290, 738}, .second = {310, 738}};
        l.spots = {{{{"Vr_TaddyGiraffe_Cotton_1.png", 188, 738}, 1, {188, 738}, &stiker_1, "SUCUESS TADDY Girrafe STICKER"},
                    {{"Vr_TaddyGiraffe_Cotton_1.png", 465, 494}, 1, {465, 494}, &stiker_2,
                     "SUCUESS TADDY Girrafe STICKER 2"}}};
        l.secondArrowFirst = {303, 498};
        l.secondArrowSecond = {323, 498};
        // Far outside the 768 by 1024 board.
        l.settingsAway = {500000, 500000};
        return l;
    }();
    return look;
}

/*
 * Defines the state the scenes share and works out, from the current window size, the factors that
 * turn design units into window positions. Nothing is cached, so a factor follows the window if
 * its size changes.
 */
#include "GameGlobals.h"

#include "engine/director.h"
#include "engine/platform.h"

bool isIphone5 = false;
int I5_Height = 0;
int music = 1;
int effects = 1;

HandOver TOY_RANDOM_DIGIT("TOY_RANDOM_DIGIT", 0);
HandOver RANDOM_TADDY("RANDOM_TADDY", 1);
HandOver RANDOM_Key("RANDOM_Key", 1);
HandOver RANDOM_KEY_LEVEL("RANDOM_KEY_LEVEL", 1);
HandOver taddy_no("taddy_no", 0);
HandOver Car_Selection("Car_Selection", 2);
HandOver Car_dent_Random("Car_dent_Random", 0);
HandOver Car_Panchar_Random("Car_Panchar_Random", 0);
HandOver boxing_int("boxing_int", 0);
HandOver BACK_CUT("BACK_CUT", 0);
HandOver COUSTOM_FLAG("COUSTOM_FLAG", 0);

HandOver stiker_1("stiker_1", 1);
HandOver stiker_2("stiker_2", 1);
HandOver Stiker_Globel("Stiker_Globel", 1);
HandOver count_stiker("count_stiker", 0);

// The plain globals are reset by hand, so a new one needs a line here that repeats its initial
// value; the HandOver ones go through resetAll.
void resetGameGlobals() {
    isIphone5 = false;
    I5_Height = 0;
    music = effects = 1;
    HandOver::resetAll();
}

// The divisor follows the orientation: 1536 by 2048 gives 1536 / 768 = 2, and 2048 by 1536 gives
// 2048 / 1024 = 2. A square window divides by 1024 here and in yFactor.
float xFactor() {
    engine::Size w = engine::Director::instance().getWinSize();
    return w.width / (w.width < w.height ? 768.0f : 1024.0f);
}

float yFactor() {
    engine::Size w = engine::Director::instance().getWinSize();
    return w.height / (w.width > w.height ? 768.0f : 1024.0f);
}

float meanFactor() { return (xFactor() + yFactor()) / 2.0f; }

extern "C" uint32_t arc4random(void) noexcept { return engine::random32(); }

#include "GameGlobals.h"

#include "engine/director.h"
#include "engine/platform.h"

bool isIphone5 = false;
int I5_Height = 0;
int music = 1;
int effects = 1;

int TOY_RANDOM_DIGIT = 0;
int RANDOM_TADDY = 1;
int RANDOM_Key = 1;
int RANDOM_KEY_LEVEL = 1;
int taddy_no = 0;
int Car_Selection = 2;
int Car_dent_Random = 0;
int Car_Panchar_Random = 0;
int boxing_int = 0;
int BACK_CUT = 0;
int COUSTOM_FLAG = 0;

int stiker_1 = 1;
int stiker_2 = 1;
int Stiker_Globel = 1;
int count_stiker = 0;

void resetGameGlobals() {
    isIphone5 = false;
    I5_Height = 0;
    music = effects = 1;
    TOY_RANDOM_DIGIT = taddy_no = Car_dent_Random = Car_Panchar_Random = boxing_int = 0;
    RANDOM_TADDY = RANDOM_Key = RANDOM_KEY_LEVEL = 1;
    Car_Selection = 2;
    BACK_CUT = COUSTOM_FLAG = 0;
    stiker_1 = stiker_2 = Stiker_Globel = 1;
    count_stiker = 0;
}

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

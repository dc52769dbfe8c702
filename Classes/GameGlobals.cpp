#include "GameGlobals.h"

#include "engine/director.h"
#include "engine/platform.h"

bool isIphone5 = false;
int I5_Height = 0;
int music = 1;
int effects = 1;

int TOY_RANDOM_DIGIT = 0;
int RANDOM_TADDY = 0;
int RANDOM_Key = 0;
int RANDOM_KEY_LEVEL = 0;
int taddy_no = 0;
int Car_Selection = 0;
int Car_dent_Random = 0;
int Car_Panchar_Random = 0;
int boxing_int = 0;
int BACK_CUT = 0;
int COUSTOM_FLAG = 0;

int stiker_1 = 0;
int stiker_2 = 0;
int Stiker_Globel = 0;
int count_stiker = 0;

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

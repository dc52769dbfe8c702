#pragma once
// The plain globals through which the scenes hand state to one another, and the design-space
// factors every scene converts its 768 by 1024 positions with.
#include "HandOver.h"

// Layout and sound switches.
extern bool isIphone5;     // true after start-up
extern int I5_Height;      // vertical offset in design units: 44 after start-up, 0 once a car, robot or puzzle scene ran
extern int music;          // 1 on, 0 off; the title's sound switch flips it
extern int effects;        // 1 on, 0 off; nothing changes it

// Counter and toy hand-over: each write shows in the host's trace (HandOver.h).
extern HandOver TOY_RANDOM_DIGIT;   // the current toy's fault number, which selects the repair scene
extern HandOver RANDOM_TADDY;       // fault drawn for the teddy family
extern HandOver RANDOM_Key;         // fault drawn for the clockwork boy
extern HandOver RANDOM_KEY_LEVEL;   // fault drawn for the clockwork spaceship
extern HandOver taddy_no;           // teddy kind on the counter: 1 bear, 2 fox, 3 giraffe, 4 panda
extern HandOver Car_Selection;      // model 1 to 5 of the car or robot
extern HandOver Car_dent_Random;    // which dents the car shows
extern HandOver Car_Panchar_Random; // which tyres the car shows
extern HandOver boxing_int;         // spring-box variant
extern HandOver BACK_CUT;           // 100 when a repair has finished
extern HandOver COUSTOM_FLAG;       // 100 or 1001 when a repair scene has popped back

// Stickers of the teddy family's sticker repair.
extern HandOver stiker_1;       // sticker number on the first torn spot
extern HandOver stiker_2;       // sticker number on the second torn spot
extern HandOver Stiker_Globel;  // the sticker chosen last (1 to 20)
extern HandOver count_stiker;   // sticker close-ups finished in the current repair (0 to 2)

// Puts every global above back to its value at load (a second start in one process).
void resetGameGlobals();

// Design space: positions are written for a portrait board of 768 by 1024 units and converted
// at each use with the window size W by H.
float xFactor();     // W / (W < H ? 768 : 1024)
float yFactor();     // H / (W > H ? 768 : 1024)
float meanFactor();  // (x factor + y factor) / 2

// The system's random source; ours goes through the engine so the host can seed it.
#include <cstdint>
#include <cstdlib>
extern "C" uint32_t arc4random(void) noexcept;

#pragma once
#include "driver.h"

namespace host {
// Whether a window can be opened here (built with SDL2 and a display present).
bool windowAvailable();
// Shows the game in a window: the mouse is the finger, Escape is the back key. Runs until the window
// closes, the game ends or `seconds` of game time have passed (0: no limit). Answers the exit code.
int runWindow(Driver& driver, double seconds = 0);
}  // namespace host

#pragma once
#include "driver.h"

namespace host {
// Whether a window can be opened here (built with SDL2 and a display present).
bool windowAvailable();
// Shows the game in a window: the mouse is the finger, Escape is the back key. Answers the exit code.
int runWindow(Driver& driver);
}  // namespace host

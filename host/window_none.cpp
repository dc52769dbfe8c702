// Built without SDL2: no window.
#include "window.h"

namespace host {
bool windowAvailable() { return false; }
int runWindow(Driver&, double) { return 2; }
}  // namespace host

#pragma once

namespace host {
// Starts the game the way the engine's glue does on a phone: the library's entry, then the
// application's launch once the drawing surface exists.
void startGame();
}  // namespace host

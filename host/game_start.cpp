// Starts the game as the engine's glue does on a phone, without a Java VM.
#include "game_start.h"

#include "engine/application.h"
#include "main.h"

namespace host {

void startGame() {
    // Each start stands for a fresh load of the library, also the second one in a process.
    toyshopResetLoadState();
    toyshopMain(nullptr);
    if (auto* app = engine::Application::getInstance()) app->run();
}

}  // namespace host

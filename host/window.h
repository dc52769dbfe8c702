#pragma once
// The game in a window: the mouse is the finger, Escape is the back key, and time runs at
// 60 ticks a second. A script plays in it first (each tick it steps is shown and kept to real
// time), then the person plays on.
#include <memory>

#include "driver.h"

namespace host {

// Whether a window can be opened here (built with SDL2 and a display present).
bool windowAvailable();

class Window {
public:
    explicit Window(Driver& driver);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (after a line on stderr) when the window cannot be opened.
    bool open();
    // After each tick a script steps: reads the window's input (handing it to the game), shows
    // the tick's picture and waits until the tick is due, so the script plays at real time; when
    // the drawing falls behind, the ticks that follow are not drawn until it has caught up.
    void afterScriptTick();
    // The person closed the window.
    bool closed() const;
    // Plays on at real time with the mouse until the window closes, the game ends or `seconds`
    // of game time have passed (0: no limit). Answers the exit code.
    int playOn(double seconds = 0);

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace host

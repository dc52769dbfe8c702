// Built without SDL2: no window.
#include "window.h"

namespace host {
struct Window::Session {};
bool windowAvailable() { return false; }
Window::Window(Driver&) {}
Window::~Window() = default;
bool Window::open() { return false; }
void Window::afterScriptTick() {}
bool Window::closed() const { return true; }
int Window::playOn(double) { return 2; }
}  // namespace host

// Clicks into the window called NAME through the X server, the way a person's mouse would:
// the pointer is warped onto the window, then a left button press and release are sent to it,
// then the Escape key is pressed and released with the window focused. With CLOSE_AFTER, the
// window is then asked to close (as its close button does) that many seconds later.
//   window_click NAME X Y [CLOSE_AFTER]      (X, Y in window pixels from the top-left)
// Exits 0 once done, 1 when the window never appeared within a minute, 2 on bad arguments.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool named(Display* display, Window window, const char* name) {
    char* title = nullptr;
    bool same = XFetchName(display, window, &title) && title && std::strcmp(title, name) == 0;
    if (title) XFree(title);
    return same;
}

// Depth first through the window tree; 0 when no viewable window has the name.
Window find(Display* display, Window from, const char* name) {
    XWindowAttributes attributes;
    if (named(display, from, name) && XGetWindowAttributes(display, from, &attributes) &&
        attributes.map_state == IsViewable)
        return from;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, from, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find(display, children[i], name);
    if (children) XFree(children);
    return found;
}

void sendButton(Display* display, Window window, int type, int x, int y) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.subwindow = 0;
    event.xbutton.time = CurrentTime;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    long mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    XSendEvent(display, window, True, mask, &event);
    XFlush(display);
}

void sendKey(Display* display, Window window, int type, KeySym key) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    XFlush(display);
}

// The program may be gone by the time the close is sent; that is no error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// What a window manager sends when the close button is pressed.
void askToClose(Display* display, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_click NAME X Y [CLOSE_AFTER]\n");
        return 2;
    }
    const char* name = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const double closeAfter = argc > 4 ? std::atof(argv[4]) : -1;
    const double waitSeconds = 60;
    Display* display = XOpenDisplay(nullptr);
    XSetErrorHandler(ignoreErrors);
    if (!display) {
        std::fprintf(stderr, "window_click: cannot open the display\n");
        return 1;
    }
    Window window = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(waitSeconds * 1000));
    while (!(window = find(display, DefaultRootWindow(display), name)) && std::chrono::steady_clock::now() < deadline)
        pause(100);
    if (!window) {
        std::fprintf(stderr, "window_click: no window named %s\n", name);
        XCloseDisplay(display);
        return 1;
    }
    pause(500);  // let the program reach its event loop
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    pause(200);
    sendButton(display, window, ButtonPress, x, y);
    pause(200);
    sendButton(display, window, ButtonRelease, x, y);
    std::printf("window_click: clicked %s at %d %d\n", name, x, y);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    pause(300);
    sendKey(display, window, KeyPress, XK_Escape);
    pause(200);
    sendKey(display, window, KeyRelease, XK_Escape);
    std::printf("window_click: pressed Escape\n");
    if (closeAfter >= 0) {
        pause(static_cast<int>(closeAfter * 1000));
        askToClose(display, window);
        std::printf("window_click: asked %s to close\n", name);
    }
    pause(200);
    XCloseDisplay(display);
    return 0;
}

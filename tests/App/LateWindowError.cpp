// The game's window destroyed by another client, and a request on it answered only after SDL has shut its
// video down, as SDL's own second connection does when it woke the event loop: the answer must not end the
// process (Xlib's default handler would exit 1). Exits 0 once it has survived, 2 without a display.
#include "Platform/Desktop/WindowBackend.h"
// Xlib after our headers: its macros (None, ...) would clash with our names.
#include <X11/Xlib.h>

#include <cstdio>

#include "FindWindow.h"

int main() {
    auto backend = Platform::Desktop::WindowBackend::TryCreate("Late answer", 320, 200);
    Display* other = XOpenDisplay(nullptr);
    Display* late = XOpenDisplay(nullptr);
    if (!backend || !other || !late) return 2;
    const Window window = FindWindow(other, DefaultRootWindow(other), "Late answer");
    if (!window) return 2;
    XDestroyWindow(other, window);
    XSync(other, False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(late, window, False, NoEventMask, &event);
    XFlush(late);
    backend.reset();     // SDL's video is shut down and its error handler is back
    XCloseDisplay(late); // the answer arrives: BadWindow on the game's window
    XCloseDisplay(other);
    std::puts("a late answer on the destroyed window was taken");
    return 0;
}

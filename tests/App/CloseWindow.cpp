// Asks the window with the given title to close, as a window manager does (WM_DELETE_WINDOW); with
// --destroy, destroys it from outside instead. Waits up to ten seconds for the window to appear; exits 0 once
// the request is sent.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "FindWindow.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const bool destroy = argc > 2 && std::strcmp(argv[2], "--destroy") == 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 3;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Window w = FindWindow(d, DefaultRootWindow(d), argv[1])) {
            if (destroy) {
                XDestroyWindow(d, w);
                XSync(d, False);
                XCloseDisplay(d);
                return 0;
            }
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(d, w, False, NoEventMask, &e);
            XFlush(d);
            XCloseDisplay(d);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    XCloseDisplay(d);
    return 1;
}

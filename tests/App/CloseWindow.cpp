// Asks the window with the given title to close, as a window manager does (WM_DELETE_WINDOW); with
// --destroy, destroys it from outside instead. Waits up to ten seconds for the window to appear; exits 0 once
// the request is sent.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {
Window Find(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = Find(d, children[i], title);
    if (children) XFree(children);
    return found;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const bool destroy = argc > 2 && std::strcmp(argv[2], "--destroy") == 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 3;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Window w = Find(d, DefaultRootWindow(d), argv[1])) {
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

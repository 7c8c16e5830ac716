#pragma once
// The X window with the given title, looked up from `w` down (0 when there is none).
#include <X11/Xlib.h>

#include <cstring>

inline Window FindWindow(Display* d, Window w, const char* title) {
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
        found = FindWindow(d, children[i], title);
    if (children) XFree(children);
    return found;
}

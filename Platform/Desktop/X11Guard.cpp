#include "Platform/Desktop/X11Guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>

namespace Platform::Desktop::X11Guard {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
using XErrorHandlerFn = int (*)(Display*, XErrorEvent*);
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> windowGone{false};
XErrorHandlerFn previousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = watchedWindow.load();
    // BadWindow, BadDrawable or an extension's own error (GLXBadDrawable) on our window: it is gone.
    if (watched && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code >= 128)) {
        windowGone = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}
} // namespace

void Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib is reached through the copy SDL loaded; nothing is loaded here.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    auto setHandler = reinterpret_cast<XErrorHandlerFn (*)(XErrorHandlerFn)>(dlsym(xlib, "XSetErrorHandler"));
    if (setHandler) {
        windowGone = false;
        watchedWindow = static_cast<unsigned long>(info.info.x11.window);
        XErrorHandlerFn before = setHandler(&OnXError);
        if (before != &OnXError) previousHandler = before;
    }
    dlclose(xlib);
}

bool WindowGone() noexcept { return windowGone.load(); }

void DestroyWindow(SDL_Window* window) {
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = nullptr;
    if (watchedWindow.load() && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;
    SDL_DestroyWindow(window);
    if (!display) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    if (auto sync = reinterpret_cast<int (*)(Display*, int)>(dlsym(xlib, "XSync"))) sync(display, 0);
    dlclose(xlib);
    watchedWindow = 0;
}
#else
void Watch(SDL_Window*) {}
bool WindowGone() noexcept { return false; }
void DestroyWindow(SDL_Window* window) {
    if (window) SDL_DestroyWindow(window);
}
#endif

} // namespace Platform::Desktop::X11Guard

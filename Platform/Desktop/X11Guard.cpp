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
// Xlib's own handler, which ends the process: for every error that is not about our window.
XErrorHandlerFn xlibHandler = nullptr;
// SDL's handler while its video runs (it may pass errors back to the one it found, ours): errors not about
// our window go through it once.
XErrorHandlerFn sdlHandler = nullptr;
bool inSdlHandler = false;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = watchedWindow.load();
    // BadWindow, BadDrawable or an extension's own error (GLXBadDrawable) on our window: it is gone.
    if (watched && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code >= 128)) {
        windowGone = true;
        return 0;
    }
    if (sdlHandler && !inSdlHandler) {
        inSdlHandler = true;
        const int result = sdlHandler(display, error);
        inSdlHandler = false;
        return result;
    }
    return xlibHandler ? xlibHandler(display, error) : 0;
}

// A function of the Xlib that SDL loaded (it stays loaded); nothing is loaded here.
template <class F>
F Xlib(const char* name) {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    auto function = reinterpret_cast<F>(dlsym(xlib, name));
    dlclose(xlib);
    return function;
}

// Puts our handler in place; what it replaces is returned.
XErrorHandlerFn SetOurs() {
    auto set = Xlib<XErrorHandlerFn (*)(XErrorHandlerFn)>("XSetErrorHandler");
    return set ? set(&OnXError) : &OnXError;
}
} // namespace

void Install() {
    if (xlibHandler) return;
    const XErrorHandlerFn before = SetOurs();
    if (before != &OnXError) xlibHandler = before;
}

void Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    windowGone = false;
    watchedWindow = static_cast<unsigned long>(info.info.x11.window);
    const XErrorHandlerFn before = SetOurs();
    if (before != &OnXError) sdlHandler = before;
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
    if (auto sync = Xlib<int (*)(Display*, int)>("XSync")) sync(display, 0);
}

void VideoQuit() noexcept { sdlHandler = nullptr; }
#else
void Install() {}
void Watch(SDL_Window*) {}
bool WindowGone() noexcept { return false; }
void DestroyWindow(SDL_Window* window) {
    if (window) SDL_DestroyWindow(window);
}
void VideoQuit() noexcept {}
#endif

} // namespace Platform::Desktop::X11Guard

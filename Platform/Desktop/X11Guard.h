#pragma once
// Another X client may destroy our window (a window manager's kill, a tool). Xlib's default error handler
// would then end the process with exit 1 at the next request on that window; this guard takes the errors on
// that window as its end instead, so the game can close as if asked to. Answers still on their way when SDL
// shuts its video down (it puts back the handler it found at its start, then closes its connections) reach
// the guard too: it is installed before SDL starts, and keeps watching the window after SDL is done.
struct SDL_Window;

namespace Platform::Desktop::X11Guard {

// Installs the guard's error handler; before SDL's video starts, so that SDL's shutdown puts it back.
void Install();
// Starts watching `window` when it is an X11 window; otherwise does nothing.
void Watch(SDL_Window* window);
// True once the watched window has been destroyed from outside.
bool WindowGone() noexcept;
// Destroys `window` and waits for the X server's answer while SDL is still up.
void DestroyWindow(SDL_Window* window);
// SDL's video has shut down: its handler is no longer called. The window stays watched (until another is),
// for answers still on their way.
void VideoQuit() noexcept;

} // namespace Platform::Desktop::X11Guard

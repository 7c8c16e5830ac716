#pragma once
// Another X client may destroy our window (a window manager's kill, a tool). Xlib's default error handler
// would then end the process with exit 1 at our next drawing call; this guard takes the errors on that
// window as its end instead, so the game can close as if asked to.
struct SDL_Window;

namespace Platform::Desktop::X11Guard {

// Starts watching `window` when it is an X11 window; otherwise does nothing.
void Watch(SDL_Window* window);
// True once the watched window has been destroyed from outside.
bool WindowGone() noexcept;
// Destroys `window` and waits for the X server's answer while the guard still takes its errors: leaving
// the answer for later would let it reach Xlib's default handler once SDL has put that back at shutdown.
void DestroyWindow(SDL_Window* window);

} // namespace Platform::Desktop::X11Guard

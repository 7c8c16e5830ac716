/*
 * Opens an SDL window with a renderer and translates SDL's events into the queued input calls of
 * the base class. TryCreate sets up video, window and renderer in that order and returns null when
 * one of them fails, so the caller can go on without a window. In the input step Pump empties
 * SDL's queue, mapping pointer positions through ToCanvas and turning focus changes into engine
 * pauses. Between frames WaitForInput sleeps on the same queue, and the wake hook ends that sleep
 * by pushing an event.
 */
#include "Platform/Desktop/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Platform/Desktop/X11Guard.h"
#include "Platform/Log/Debug.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/UI/Canvas.h"

namespace Platform::Desktop {

// Owns the window and the renderer, and gives back one SDL video init, so it may be made only
// after SDL_InitSubSystem has succeeded. The order of destruction matters: the renderer goes while
// its window still exists, and the window before the video subsystem.
struct WindowBackend::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<Rendering::Renderer> renderer;
    ~Impl() {
        renderer.reset();
        X11Guard::DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        X11Guard::VideoQuit();
        // SDL is shut down as a whole only when no other subsystem, such as audio, is still
        // initialised.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
};

namespace {
// Keys not listed give None, which Pump drops; typed characters arrive separately as text events.
KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    default:
        return KeyCode::None;
    }
}
} // namespace

namespace {
// Another thread's wake-up reaches the loop waiting on SDL's queue as an event of no meaning.
void PushWakeEvent() {
    // SDL_PushEvent may be called from any thread. Pump later takes the event out and ignores it
    // in its default case.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}
} // namespace

std::shared_ptr<WindowBackend> WindowBackend::TryCreate(const std::string& title, int width, int height) {
    // Keeps SDL from making mouse events out of touches and touches out of the mouse; otherwise
    // one press would arrive twice, under two pointer ids.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    X11Guard::Install();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::Log(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; unless asked for, they mean no display.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !std::getenv("SDL_VIDEODRIVER")) {
        Debug::Log("No display: only the " + driver + " video driver is available.");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on an early return cleans up through Impl's destructor, video subsystem included;
    // the return above had to release it by hand.
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Debug::Log(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    // A renderer that cannot be made is treated like a missing window: the exception is logged and
    // the caller gets null.
    try {
        impl->renderer = Rendering::Renderer::CreateForWindow(impl->window);
    } catch (...) {
        Debug::LogException(std::current_exception());
        return nullptr;
    }
    X11Guard::Watch(impl->window);
    SDL_StartTextInput();
    Engine::SetWakeHook(&PushWakeEvent);
    return std::make_shared<WindowBackend>(std::move(impl));
}

WindowBackend::WindowBackend(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// The hook is cleared in the body, before the impl member is destroyed and SDL is shut down, so a
// later WakeUp no longer goes to SDL's queue.
WindowBackend::~WindowBackend() { Engine::SetWakeHook(nullptr); }

Rendering::Renderer* WindowBackend::Target() noexcept { return impl->renderer.get(); }

void WindowBackend::WaitForInput(double seconds) {
    if (seconds <= 0) return;
    // A timed wait on SDL's queue: input ends it at once, and the event is left for PollInput.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

Vector2 WindowBackend::ToCanvas(float x, float y) const {
    // Window coordinates to output pixels (they differ on high-density screens), then to the canvas.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl->window, &ww, &wh);
    Rendering::Renderer& r = *impl->renderer;
    r.SetCanvasSize(UI::Canvas::ReferenceResolution());
    // A window 800 wide with 1600 output pixels gives kx = 2, so x = 100 becomes pixel 200. A
    // window size of 0 uses the factor 1 and avoids a division by zero.
    float kx = ww > 0 ? static_cast<float>(r.Width()) / ww : 1, ky = wh > 0 ? static_cast<float>(r.Height()) / wh : 1;
    return r.PixelToCanvas({x * kx, y * ky});
}

// Input and close requests are only queued here, while SetPaused and Invalidate act at once: a
// focus loss reaches the engine before a click that came ahead of it in the same batch.
void WindowBackend::Pump(Engine& engine) {
    // The flag keeps later frames from logging and queuing the close again while WindowGone stays
    // true.
    if (X11Guard::WindowGone() && !goneReported) {
        goneReported = true;
        Debug::Log("The window was closed from outside.");
        CloseRequest();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            CloseRequest();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) CloseRequest();
            // The window system lost our picture (or the size changed): draw it again.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                if (impl->renderer) impl->renderer->Invalidate();
            // On the desktop the game is paused while its window is minimised or has lost the focus.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine.SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.SetPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button acts as a pointer, under the default id 0. Mouse events SDL
            // made from a touch are skipped, since the finger events below report that touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // The wheel event's x and y are scroll amounts, so the pointer's position is asked for
            // separately.
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            Scroll(ToCanvas(static_cast<float>(x), static_cast<float>(y)),
                   {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // coordinates first: 0.5 in a window 800 wide is 400.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(impl->window, &ww, &wh);
            Vector2 p = ToCanvas(e.tfinger.x * ww, e.tfinger.y * wh);
            // The low 16 bits plus one give ids from 1 to 65536, so finger 0 becomes pointer 1 and
            // cannot be mixed up with the mouse.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF); // 0 is the mouse
            if (e.type == SDL_FINGERDOWN)
                PointerDown(p, id);
            else if (e.type == SDL_FINGERUP)
                PointerUp(p, id);
            else
                PointerMove(p, id);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = KeyOf(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            // Auto-repeat is dropped for the other keys: holding Return queues one press and, at
            // the end, one release.
            if (e.type == SDL_KEYDOWN && e.key.repeat) {
                if (key == KeyCode::Backspace) Key(key, true); // held Backspace keeps deleting
                break;
            }
            Key(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            // The text lies inside the event, which the next SDL_PollEvent overwrites; the string
            // made here is a copy that lasts until the queue is handled.
            TextInput(e.text.text);
            break;
        // Mobile systems report the app leaving and regaining the screen this way; desktop pauses
        // come from the window events above.
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetPaused(false);
            break;
        default:
            break;
        }
    }
}

} // namespace Platform::Desktop

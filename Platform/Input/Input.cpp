/*
 * Keeps held, down and up flags per key, plus the pointer position, in one state reached through
 * Engine. BeginFrame clears the down and up flags, SetKey sets them by comparing with the held
 * flag, and the getters read them until the next BeginFrame.
 */
#include "Platform/Input/Input.h"

#include <array>

#include "Platform/Core/Engine.h"

namespace Platform {

namespace {
struct State {
    static constexpr int N = static_cast<int>(KeyCode::Count);
    std::array<bool, N> held{}, down{}, up{};
    Vector2 mouse;
};
State& S() { return Engine::CurrentServiceOrShared<State>(); }
// None and out-of-range values give 0, which callers treat as no key.
int Index(KeyCode key) noexcept {
    int i = static_cast<int>(key);
    return i > 0 && i < State::N ? i : 0;
}
} // namespace

bool Input::GetKey(KeyCode key) noexcept { return Index(key) && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) noexcept { return Index(key) && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) noexcept { return Index(key) && S().up[Index(key)]; }
void Input::ConsumeKeyDown(KeyCode key) noexcept {
    if (int i = Index(key)) S().down[i] = false;
}
Vector2 Input::MousePosition() noexcept { return S().mouse; }

void Input::BeginFrame() noexcept {
    S().down.fill(false);
    S().up.fill(false);
}

void Input::SetKey(KeyCode key, bool isDown) noexcept {
    int i = Index(key);
    if (!i) return;
    State& s = S();
    // A repeated press sets nothing; a press and release within one frame set both flags.
    if (isDown && !s.held[i]) s.down[i] = true;
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
}

void Input::SetMousePosition(Vector2 position) noexcept { S().mouse = position; }

void Input::Reset() noexcept { S() = State{}; }

} // namespace Platform

#pragma once
// Keys and the pointer as the game reads them during a frame. The back end feeds it in the frame's input
// step; "down" and "up" hold for the one frame in which the key changed. The device back key is Escape.
#include <string>

#include "Platform/Scene/Vectors.h"

namespace Platform {

enum class KeyCode { None, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, Count };

class Input {
public:
    static bool GetKey(KeyCode key) noexcept;
    static bool GetKeyDown(KeyCode key) noexcept;
    static bool GetKeyUp(KeyCode key) noexcept;
    // The press was handled (a full-screen ad takes the back key): the rest of the frame sees none.
    static void ConsumeKeyDown(KeyCode key) noexcept;
    // The pointer's last position in canvas space.
    static Vector2 MousePosition() noexcept;

    // For back ends: a new frame forgets the last frame's changes.
    static void BeginFrame() noexcept;
    static void SetKey(KeyCode key, bool down) noexcept;
    static void SetMousePosition(Vector2 position) noexcept;
    // Everything released, for a new engine or a test.
    static void Reset() noexcept;
};

} // namespace Platform

#pragma once
// What the desktop back ends share: queued input fed to the keys and the event system in the frame's input
// step, and the UI laid out (and drawn, where there is somewhere to draw) in the render step.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Input/Input.h"
#include "Platform/Rendering/Color.h"
#include "Platform/UI/EventSystem.h"

namespace Platform::Rendering {
class Renderer;
}

namespace Platform::Desktop {

class UiBackend : public IEngineBackend {
public:
    UiBackend();
    ~UiBackend() override;

    // Input as it arrives; applied in the next frame's input step. Positions are in canvas space.
    void PointerDown(Vector2 position, int pointerId = 0);
    void PointerMove(Vector2 position, int pointerId = 0);
    void PointerUp(Vector2 position, int pointerId = 0);
    void Scroll(Vector2 position, Vector2 delta);
    void Key(KeyCode key, bool down);
    void TextInput(std::string utf8);
    // A close request from the window system: the engine quits with code 0.
    void CloseRequest();

    UI::EventSystem& Events() noexcept { return events; }
    Rendering::Color background = Rendering::Color::Black();

    void PollInput(Engine& engine) override;
    void Render(Engine& engine) override;
    bool Presented() const override { return presented; }
    // Where the UI is drawn; null draws nothing (the layout still runs).
    virtual Rendering::Renderer* Target() noexcept { return nullptr; }

protected:
    // Moves the platform's pending events into the queue.
    virtual void Pump(Engine&) {}

private:
    bool presented = false;
    struct Event {
        enum class Kind { Down, Move, Up, Scroll, Key, Text, Close } kind = Kind::Close;
        Vector2 position, delta;
        int pointer = 0;
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string text;
    };
    Event& Queue(Event::Kind kind);
    void Pointer(Event::Kind kind, Vector2 position, int pointerId);
    std::vector<Event> queue, draining;
    UI::EventSystem events;
};

// No window: input comes from the test, drawing goes to a software surface when a size is given.
class HeadlessBackend final : public UiBackend {
public:
    HeadlessBackend();
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;
    Rendering::Renderer* Target() noexcept override { return surface.get(); }
    // Null without a surface.
    Rendering::Renderer* Surface() noexcept { return surface.get(); }

private:
    std::unique_ptr<Rendering::Renderer> surface;
};

} // namespace Platform::Desktop

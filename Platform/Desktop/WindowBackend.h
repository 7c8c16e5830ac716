#pragma once
// The SDL2 window: mouse and touch become pointer events in canvas space, keys and typed text reach the
// input state and the selected widget, a close request ends the engine's loop, minimising or losing the focus
// pauses the app.
#include <memory>
#include <string>

#include "Platform/Desktop/UiBackend.h"

namespace Platform::Desktop {

class WindowBackend final : public UiBackend {
public:
    // Null when there is no display to open a window on (the reason is logged).
    static std::shared_ptr<WindowBackend> TryCreate(const std::string& title, int width, int height);
    ~WindowBackend() override;

    Rendering::Renderer* Target() noexcept override;
    // Returns as soon as an event is queued (it stays queued for the next frame's input step).
    void WaitForInput(double seconds) override;

    struct Impl;
    explicit WindowBackend(std::unique_ptr<Impl> impl);

protected:
    void Pump(Engine& engine) override;

private:
    Vector2 ToCanvas(float windowX, float windowY) const;
    std::unique_ptr<Impl> impl;
    bool goneReported = false;
};

} // namespace Platform::Desktop

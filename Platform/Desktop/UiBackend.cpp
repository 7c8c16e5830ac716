/*
 * Turns input calls into queued records, replays them in order in the frame's input step, and
 * draws the UI in the render step. PollInput first lets the derived class add its platform's
 * events through Pump, then hands each record to the key state, the event system or the engine.
 * Render draws to whatever Target returns and keeps the outcome for Presented.
 */
#include "Platform/Desktop/UiBackend.h"

#include "Platform/Log/Debug.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/UI/CanvasRenderer.h"

namespace Platform::Desktop {

UiBackend::UiBackend() { Input::Reset(); }
UiBackend::~UiBackend() = default;

// The reference points into the vector, so it holds only until the next Queue call; callers fill
// their own fields at once and leave the others at their defaults.
UiBackend::Event& UiBackend::Queue(Event::Kind kind) {
    queue.emplace_back();
    queue.back().kind = kind;
    return queue.back();
}

void UiBackend::PointerDown(Vector2 p, int id) { Pointer(Event::Kind::Down, p, id); }
void UiBackend::PointerMove(Vector2 p, int id) { Pointer(Event::Kind::Move, p, id); }
void UiBackend::PointerUp(Vector2 p, int id) { Pointer(Event::Kind::Up, p, id); }

void UiBackend::Pointer(Event::Kind kind, Vector2 p, int id) {
    Event& e = Queue(kind);
    e.position = p;
    e.pointer = id;
}

void UiBackend::Scroll(Vector2 p, Vector2 delta) {
    Event& e = Queue(Event::Kind::Scroll);
    e.position = p;
    e.delta = delta;
}

void UiBackend::Key(KeyCode key, bool down) {
    Event& e = Queue(Event::Kind::Key);
    e.key = key;
    e.down = down;
}

void UiBackend::TextInput(std::string utf8) { Queue(Event::Kind::Text).text = std::move(utf8); }
void UiBackend::CloseRequest() { Queue(Event::Kind::Close); }

void UiBackend::PollInput(Engine& engine) {
    Input::BeginFrame();
    // Pump comes before the swap, so the events it queues are handled in this same frame.
    Pump(engine);
    // Handlers may queue more input; that waits for the next frame.
    std::swap(queue, draining);
    for (auto& e : draining) {
        // Caught per event: a handler that throws loses its own event and the ones behind it still
        // run.
        try {
            switch (e.kind) {
            case Event::Kind::Down:
                events.PointerDown(e.pointer, e.position);
                break;
            case Event::Kind::Move:
                events.PointerMove(e.pointer, e.position);
                break;
            case Event::Kind::Up:
                events.PointerUp(e.pointer, e.position);
                break;
            case Event::Kind::Scroll:
                events.Scroll(e.position, e.delta);
                break;
            case Event::Kind::Key:
                // The key state changes before the event system hears of the key. A release
                // changes the state only.
                Input::SetKey(e.key, e.down);
                if (e.down) events.KeyDown(e.key);
                break;
            case Event::Kind::Text:
                events.TextInput(e.text);
                break;
            case Event::Kind::Close:
                engine.Quit(0);
                break;
            }
        } catch (...) { Debug::LogException(std::current_exception()); }
    }
    // The next swap hands this vector back as the queue, so it must be empty by then; its capacity
    // is kept.
    draining.clear();
}

void UiBackend::Render(Engine&) {
    // Reset first, so a frame without a target, or one whose drawing throws, does not count as
    // presented.
    presented = false;
    if (Rendering::Renderer* target = Target())
        presented = UI::CanvasRenderer::Render(*target, background);
    else
        UI::CanvasRenderer::UpdateLayout();
}

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::HeadlessBackend(int width, int height) : surface(Rendering::Renderer::CreateSoftware(width, height)) {}
HeadlessBackend::~HeadlessBackend() = default;

} // namespace Platform::Desktop

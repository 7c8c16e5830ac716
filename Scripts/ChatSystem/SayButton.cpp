/*
 * Turns a button click into a notification on one event shared across the running engine. Start
 * wires the click to Say, which notifies the same event that Said exposes read-only.
 */
#include "Scripts/ChatSystem/SayButton.h"

#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"

namespace ChatSystem {

namespace {
// The running engine's: a new engine starts with no listener.
struct SayEvent {
    Tolvix::Framework::ReactiveEvents::ReactiveEvent<std::uint8_t> event;
};
} // namespace

Tolvix::Framework::ReactiveEvents::ReactiveEvent<std::uint8_t>& SayButton::_say() {
    return Platform::Engine::CurrentService<SayEvent>().event;
}

Tolvix::Framework::ReactiveEvents::IReadonlyReactiveEvent<std::uint8_t>& SayButton::Said() { return _say(); }

void SayButton::Say(std::uint8_t code) { _say().Notify(code); }

void SayButton::Start() {
    // sayCode is read at each click, so a change made after Start still takes effect.
    if (auto* button = GameObject().GetComponent<Platform::UI::Button>())
        click = button->onClick.Subscribe([this] { Say(); });
}

} // namespace ChatSystem

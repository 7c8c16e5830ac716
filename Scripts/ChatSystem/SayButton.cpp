#include "Scripts/ChatSystem/SayButton.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"

namespace ChatSystem {

Tolvix::Framework::ReactiveEvents::ReactiveEvent<std::uint8_t>& SayButton::_say() {
    static Tolvix::Framework::ReactiveEvents::ReactiveEvent<std::uint8_t> event;
    return event;
}

Tolvix::Framework::ReactiveEvents::IReadonlyReactiveEvent<std::uint8_t>& SayButton::Said() { return _say(); }

void SayButton::Say(std::uint8_t code) { _say().Notify(code); }

void SayButton::Start() {
    if (auto* button = GameObject().GetComponent<Platform::UI::Button>())
        click = button->onClick.Subscribe([this] { Say(); });
}

} // namespace ChatSystem

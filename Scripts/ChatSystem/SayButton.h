#pragma once
// A chat phrase or emoji button: broadcasts its code to every listener through one event.
#include <cstdint>

#include "Common/System/TypeName.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Platform/Scene/Component.h"

namespace ChatSystem {

class SayButton final : public Platform::Component {
public:
    std::uint8_t sayCode = 150;

    // Every say of the running engine, the same code twice included; listeners run inside the call.
    static Tolvix::Framework::ReactiveEvents::IReadonlyReactiveEvent<std::uint8_t>& Said();

    void Say() { Say(sayCode); }
    static void Say(std::uint8_t code);

protected:
    // Binds the button on this object, if there is one.
    void Start() override;

private:
    static Tolvix::Framework::ReactiveEvents::ReactiveEvent<std::uint8_t>& _say();
    System::Subscription click;
};

} // namespace ChatSystem

ZUZEZ_TYPE_NAME(ChatSystem::SayButton, "ChatSystem.SayButton");

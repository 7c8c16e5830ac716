#pragma once
// The one registered component of a type in the running engine (the screen dimmer, the card mover, a popup
// the game reaches by its type): a weak handle kept among the engine's services, so a destroyed instance
// reads as none and a new engine starts with none.
#include "Platform/Core/Engine.h"
#include "Platform/Scene/Component.h"

namespace Platform {

template <class T>
class Registered {
public:
    // The running engine's instance while it lives, else null; null too while no engine runs.
    static T* Find() {
        auto* engine = Engine::TryCurrent();
        return engine ? engine->Service<Slot>().instance.Get() : nullptr;
    }
    // Makes `instance` the running engine's one, replacing an earlier one.
    static void Register(T& instance) { Engine::Current().Service<Slot>().instance = RefOf(&instance); }
    // Forgets `instance` if it is the registered one.
    static void Unregister(const T& instance) {
        auto* engine = Engine::TryCurrent();
        if (!engine) return;
        auto& held = engine->Service<Slot>().instance;
        if (held.Raw() == &instance) held = nullptr;
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};

} // namespace Platform

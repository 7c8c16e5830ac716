#pragma once
// One instance of a device service for the running engine: the default made on first use, or one a test
// installs. It is kept among the engine's own services (Engine::Service), so it goes with that engine and the
// next engine starts with a fresh default; a test's fake never outlives its test. While no engine runs (a
// crash report after the game's end) the default serves, one the process keeps; nothing can be installed then.
// Main thread only.
#include <functional>
#include <memory>
#include <utility>

#include "Platform/Core/Engine.h"

namespace Platform::Services {

template <class I>
class ServiceSlot {
public:
    using Factory = std::function<std::shared_ptr<I>()>;
    explicit ServiceSlot(Factory makeDefault) : makeDefault(std::move(makeDefault)) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    I& Get() { return *Shared(); }
    std::shared_ptr<I> Shared() {
        if (auto* engine = Engine::TryCurrent()) {
            auto& held = engine->Service<PerEngine>().instance;
            if (!held) held = makeDefault();
            return held;
        }
        if (!outsideEngines) outsideEngines = makeDefault();
        return outsideEngines;
    }
    // Installs `service` for the running engine; null goes back to the default on next use.
    // InvalidOperationException while no engine runs.
    void Set(std::shared_ptr<I> service) { Engine::Current().Service<PerEngine>().instance = std::move(service); }

private:
    // The engine's slot for this interface.
    struct PerEngine {
        std::shared_ptr<I> instance;
    };

    Factory makeDefault;
    std::shared_ptr<I> outsideEngines;
};

} // namespace Platform::Services

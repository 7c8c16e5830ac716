#pragma once
// One instance of a device service for the running engine: the default made on first use, or one a test
// installs. It is kept among the engine's own services (Engine::Service), so it goes with that engine and the
// next engine starts with a fresh default; a test's fake never outlives its test. One installed while no
// engine runs serves the process (and every engine without one of its own) until it is replaced.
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
            if (held) return held;
            if (processWide) return processWide;
            return held = makeDefault();
        }
        if (!processWide) processWide = makeDefault();
        return processWide;
    }
    // Installs `service` for the running engine, or for the process when no engine runs (engines without
    // one of their own then use it); null goes back to the default on next use.
    void Set(std::shared_ptr<I> service) {
        if (auto* engine = Engine::TryCurrent())
            engine->Service<PerEngine>().instance = std::move(service);
        else
            processWide = std::move(service);
    }

private:
    // The engine's slot for this interface.
    struct PerEngine {
        std::shared_ptr<I> instance;
    };

    Factory makeDefault;
    std::shared_ptr<I> processWide;
};

} // namespace Platform::Services

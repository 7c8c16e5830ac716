#pragma once
// One instance of a service for the running engine: the default made on first use, or one a test installs.
// Both are let go when that engine shuts down, so the next engine starts with a fresh default and a test's
// fake never outlives its test. Without an engine the default lives for the process. Main thread only.
#include <functional>
#include <memory>
#include <utility>

#include "Common/System/Event.h"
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
        if (!instance) Install(makeDefault());
        return instance;
    }
    // Installs `service` for the running engine; null goes back to the default on next use.
    void Set(std::shared_ptr<I> service) {
        if (!service) {
            instance.reset();
            shutdown.Dispose();
            return;
        }
        Install(std::move(service));
    }

private:
    void Install(std::shared_ptr<I> service) {
        instance = std::move(service);
        shutdown.Dispose();
        if (auto* engine = Engine::TryCurrent())
            shutdown = engine->ShuttingDown().Subscribe([this] {
                instance.reset();
                shutdown.Dispose();
            });
    }

    Factory makeDefault;
    std::shared_ptr<I> instance;
    System::Subscription shutdown;
};

} // namespace Platform::Services

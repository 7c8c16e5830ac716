#pragma once
// A signal without a value. Handlers run synchronously in subscription order on every Notify.
#include "Common/System/IDisposable.h"
#include "Framework/ReactiveTriggers/IReadonlyReactiveTrigger.h"
#include "Framework/ReactiveTriggers/IWriteonlyReactiveTrigger.h"
#include "Platform/Reactive/ReactiveProperty.h"

namespace Tolvix::Framework::ReactiveTriggers {

class ReactiveTrigger : public IReadonlyReactiveTrigger, public IWriteonlyReactiveTrigger, public System::IDisposable {
public:
    ReactiveTrigger() = default;
    ReactiveTrigger(const ReactiveTrigger&) = delete;
    ReactiveTrigger& operator=(const ReactiveTrigger&) = delete;

    [[nodiscard]] System::Subscription Subscribe(std::function<void()> action) override;
    [[nodiscard]] System::Subscription SubscribeWithSkipFirst(std::function<void()> action) override;
    Platform::Tasks::Task<void> WaitNextTriggered(Platform::Tasks::CancellationToken cancellationToken) override;
    void Notify() override;
    // Ends every subscription; later Notify calls and subscriptions run nothing. A second call does nothing.
    void Dispose() override;

private:
    // Always true; every Notify forces a notification.
    Platform::Reactive::ReactiveProperty<bool> _reactiveProperty{true};
};

} // namespace Tolvix::Framework::ReactiveTriggers

#pragma once
#include <functional>

#include "Common/System/Event.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Tolvix::Framework::ReactiveTriggers {

// What readers of a trigger see: subscribe or wait.
class IReadonlyReactiveTrigger {
public:
    virtual ~IReadonlyReactiveTrigger() = default;
    // Runs `action` at once (the replay), then on every Notify.
    [[nodiscard]] virtual System::Subscription Subscribe(std::function<void()> action) = 0;
    // Runs `action` on every later Notify only.
    [[nodiscard]] virtual System::Subscription SubscribeWithSkipFirst(std::function<void()> action) = 0;
    // Completes on the first frame after the next Notify, or quietly once `cancellationToken` is cancelled.
    virtual Platform::Tasks::Task<void> WaitNextTriggered(Platform::Tasks::CancellationToken cancellationToken) = 0;
};

} // namespace Tolvix::Framework::ReactiveTriggers

/*
 * Builds a signal without a value on a bool property, wrapping each handler so that it drops the
 * value.
 */
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"

#include "Platform/Tasks/Awaitables.h"

namespace Tolvix::Framework::ReactiveTriggers {

System::Subscription ReactiveTrigger::Subscribe(std::function<void()> action) {
    return _reactiveProperty.Subscribe([action = std::move(action)](const bool&) { action(); });
}

System::Subscription ReactiveTrigger::SubscribeWithSkipFirst(std::function<void()> action) {
    // Skip(1) swallows the replay that the property sends on subscribing, so only later
    // notifications reach the action.
    return _reactiveProperty.Skip(1).Subscribe([action = std::move(action)](const bool&) { action(); });
}

// Once the trigger is disposed no notification can arrive, and only cancellation ends the wait.
Platform::Tasks::Task<void> ReactiveTrigger::WaitNextTriggered(Platform::Tasks::CancellationToken cancellationToken) {
    bool triggered = false;
    auto subscription = SubscribeWithSkipFirst([&triggered] { triggered = true; });
    // `this` is not used past this point: the trigger may be gone before the wait ends.
    while (!triggered && !cancellationToken.IsCancellationRequested())
        co_await Platform::Tasks::NextFrame();
    // The handler writes to a local of this coroutine, so it must be unsubscribed before that
    // local goes away.
    subscription.Dispose();
}

void ReactiveTrigger::Notify() { _reactiveProperty.SetValueAndForceNotify(true); }

void ReactiveTrigger::Dispose() { _reactiveProperty.Dispose(); }

} // namespace Tolvix::Framework::ReactiveTriggers

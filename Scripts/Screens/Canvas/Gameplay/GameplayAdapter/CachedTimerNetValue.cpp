/*
 * Collects turn-timer messages into one shared list from construction until disposal, and lets a
 * caller await the first of them.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"

#include "Platform/Tasks/Awaitables.h"

namespace Gameplay::GameplayAdapter {

CachedTimerNetValue::CachedTimerNetValue(INetApi& netApi) {
    // Captures the list, not this object, so a message does not depend on the buffer's lifetime.
    subscription = netApi.StartTimerForPlayer().Subscribe(
        [list = value](const ZuzezNet::Data::StartTimerForPlayerData& data) { list->push_back(data); });
}

Platform::Tasks::Task<std::shared_ptr<const CachedTimerNetValue::Timers>>
CachedTimerNetValue::WaitValue(Platform::Tasks::CancellationToken token) {
    return Wait(value, std::move(token));
}

// The wait holds the list, not this object, so the buffer may be dropped while someone waits.
Platform::Tasks::Task<std::shared_ptr<const CachedTimerNetValue::Timers>>
CachedTimerNetValue::Wait(std::shared_ptr<Timers> value, Platform::Tasks::CancellationToken token) {
    if (value->empty()) {
        auto filled = [value] { return !value->empty(); };
        // Disposal does not end this wait: if nothing had arrived by then, cancelling the token
        // does.
        co_await Platform::Tasks::WaitUntil(filled, token);
    }
    co_return value;
}

void CachedTimerNetValue::Dispose() { subscription.Dispose(); }

} // namespace Gameplay::GameplayAdapter

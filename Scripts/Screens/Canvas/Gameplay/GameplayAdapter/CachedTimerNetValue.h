#pragma once
// Buffers the turn-timer messages that arrive for a game before its game screen exists (while the search
// screen or the start-up rejoin still waits), so the online adapter can replay them.
#include <memory>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Common/System/TypeName.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Services/Net/INetApi.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"

namespace Gameplay::GameplayAdapter {

class CachedTimerNetValue final : public System::IDisposable {
public:
    using Timers = std::vector<ZuzezNet::Data::StartTimerForPlayerData>;

    // Starts buffering at once. The server client may go before this object: the subscription notices.
    explicit CachedTimerNetValue(INetApi& netApi);
    CachedTimerNetValue(const CachedTimerNetValue&) = delete;
    CachedTimerNetValue& operator=(const CachedTimerNetValue&) = delete;

    // The buffered list itself (not a copy), once it holds at least one message: tested at once, then
    // once per frame. A cancelled token ends the task with OperationCanceledException.
    Platform::Tasks::Task<std::shared_ptr<const Timers>> WaitValue(Platform::Tasks::CancellationToken token);

    // Stops buffering; safe to call more than once.
    void Dispose() override;

    const Timers& Value() const { return *value; }

private:
    static Platform::Tasks::Task<std::shared_ptr<const Timers>> Wait(std::shared_ptr<Timers> value,
                                                                     Platform::Tasks::CancellationToken token);

    std::shared_ptr<Timers> value = std::make_shared<Timers>();
    System::Subscription subscription;
};

} // namespace Gameplay::GameplayAdapter

ZUZEZ_TYPE_NAME(Gameplay::GameplayAdapter::CachedTimerNetValue, "CachedTimerNetValue");

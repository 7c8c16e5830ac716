#pragma once
// The search's wait timer: seconds waited so far and the average wait the server names, once a second. The
// server's average arrives only after SetContext; until then (and without useFakeTime) 63 is shown.
#include <cstdint>
#include <optional>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/UI/Text.h"
#include "Scripts/Services/Net/INetApi.h"

struct TimerContext final : Tolvix::Framework::Context::Record<TimerContext> {
    Platform::Ref<INetApi> NetApi;
    explicit TimerContext(Platform::Ref<INetApi> netApi) : NetApi(std::move(netApi)) {}
    ZUZEZ_RECORD("Context", NetApi)
};

class Timer final : public Tolvix::Framework::Nodes::NodeBehaviour<TimerContext> {
public:
    using Context = TimerContext;
    static constexpr std::int32_t UnknownAverage = 63;

    ZUZEZ_CONTEXTFUL_NAME("Timer")

    Platform::Ref<Platform::UI::Text> _timerText;
    float maxTime = 50;
    bool useFakeTime = false;
    std::int32_t fakeAverageTime = 11;

    // Its own operation, not the attach hook: stores the server client and follows its average.
    void SetContext(std::shared_ptr<const Context> context);
    std::optional<std::int32_t> Average() const noexcept { return avarage; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { averageHandler.Dispose(); }

private:
    static Platform::Tasks::Task<void> Tick(Platform::Ref<Timer> self, Platform::Tasks::CancellationToken token);
    void OnAverage(std::int32_t seconds);
    std::int32_t CurrentAverage() const;

    std::int32_t seconds = 0;
    std::optional<std::int32_t> avarage;
    Platform::Ref<INetApi> netApi;
    Platform::Tasks::CancellationTokenSource ticking;
    System::Subscription averageHandler;
};

/*
 * Counts the seconds a timer has been enabled and writes them with the average wait into its text.
 * OnEnable clears both values and starts Tick as a detached coroutine, which OnDisable stops
 * through the shared token source. Averages come in separately: the subscription made by
 * SetContext feeds OnAverage, and Tick picks the stored value up through CurrentAverage on its
 * next pass.
 */
#include "Scripts/Miscs/Timer.h"

#include <fmt/format.h>

#include "Platform/Core/Random.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Utils/Util.h"

void Timer::SetContext(std::shared_ptr<const Context> context) {
    netApi = context ? context->NetApi : Platform::Ref<INetApi>();
    // The old subscription goes first, so a replaced client no longer reports here; a null context
    // leaves the timer with no client and no subscription.
    averageHandler.Dispose();
    auto self = Platform::RefOf(this);
    if (netApi)
        averageHandler = netApi->AverageAwaitTime().Subscribe([self](std::int32_t value) {
            if (auto* timer = self.Get()) timer->OnAverage(value);
        });
}

void Timer::OnEnable() {
    avarage.reset();
    seconds = 0;
    // A cancelled source stays cancelled, so each enabling needs a fresh one or Tick would end at
    // its first delay.
    ticking = Platform::Tasks::CancellationTokenSource();
    Tick(Platform::RefOf(this), ticking.Token()).Detach();
    auto self = Platform::RefOf(this);
    Util::ExecuteWaitWhenNotNull([self] { return !self || !self->netApi; },
                                 [self] {
                                     if (self && self->netApi) self->netApi->RequestAverageAwaitTime();
                                 },
                                 maxTime)
        .Detach();
}

void Timer::OnDisable() { ticking.Cancel(); }

std::int32_t Timer::CurrentAverage() const {
    if (useFakeTime) return fakeAverageTime;
    return avarage.value_or(UnknownAverage);
}

Platform::Tasks::Task<void> Timer::Tick(Platform::Ref<Timer> self, Platform::Tasks::CancellationToken token) {
    try {
        while (self && self->IsActiveAndEnabled()) {
            if (auto* text = self->_timerText.Get())
                text->text =
                    fmt::format("Прошло {0}, среднее время ожидания {1} сек", self->seconds, self->CurrentAverage());
            co_await Platform::Tasks::Delay(1, Platform::TimeBase::Real, token);
            // The timer may have been destroyed during the delay, so the reference is checked
            // again before the count is touched.
            if (!self) co_return;
            ++self->seconds;
        }
    } catch (const System::OperationCanceledException&) {}
}

void Timer::OnAverage(std::int32_t value) {
    Platform::Debug::Log(fmt::format("Avarage await time {0}", value));
    if (value == -1) {
        avarage.reset();
        return;
    }
    float shown = static_cast<float>(value);
    // An average beyond the longest wait is shown as something between two thirds of it and all of it.
    if (shown > maxTime) shown = maxTime - maxTime / 3 * Platform::Random::Value();
    avarage = static_cast<std::int32_t>(shown);
}

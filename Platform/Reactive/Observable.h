#pragma once
// Timer sources on the engine's clocks. Each subscription starts its own timer on the current engine;
// ending the subscription stops it. Values arrive in the engine's wait step, never inside Subscribe.
#include "Platform/Core/Engine.h"
#include "Platform/Reactive/IObservable.h"

namespace Platform::Reactive {

class TimerObservable final : public IObservable<Unit> {
public:
    // `period` 0 or less: one value after `dueSeconds`; otherwise a value every `period` seconds after it.
    TimerObservable(double dueSeconds, double period, TimeBase base) : due(dueSeconds), period(period), base(base) {}

    // Throws InvalidOperationException when no engine is running. A handler that throws stops its timer
    // (the engine logs the error).
    [[nodiscard]] System::Subscription Subscribe(Handler handler) override;

private:
    double due;
    double period;
    TimeBase base;
};

namespace Observable {
// One value after `dueSeconds` of game or real time.
inline TimerObservable Timer(double dueSeconds, TimeBase base = TimeBase::Game) {
    return TimerObservable(dueSeconds, 0, base);
}
// A value every `periodSeconds`, the first one after one period.
inline TimerObservable Interval(double periodSeconds, TimeBase base = TimeBase::Game) {
    if (!(periodSeconds > 0)) throw System::ArgumentOutOfRangeException("periodSeconds");
    return TimerObservable(periodSeconds, periodSeconds, base);
}
} // namespace Observable

} // namespace Platform::Reactive

#include "Platform/Reactive/Observable.h"

#include <memory>

#include "Platform/Reactive/ActionSubscription.h"

namespace Platform::Reactive {

namespace {

// One running timer. The engine's pending wait owns it; the subscription handle refers to it weakly.
class TimerRun final : public ActionSubscription, public std::enable_shared_from_this<TimerRun> {
public:
    TimerRun(Engine& engine, TimeBase base, double period, IObservable<Unit>::Handler handler)
        : engine(&engine), base(base), period(period), handler(std::move(handler)) {}

    void Arm(double dueAt) {
        nextDue = dueAt;
        double now = base == TimeBase::Game ? engine->Time() : engine->RealTime();
        wait = engine->Schedule(base, dueAt - now, [self = shared_from_this()] { self->Fire(); });
    }

private:
    void Fire() {
        if (Ended()) return;
        firing = true;
        struct Leave {
            TimerRun* run;
            ~Leave() {
                run->firing = false;
                if (run->Ended()) run->handler = nullptr;
            }
        } leave{this};
        handler(Unit{});
        // Due times add up from the first, so frame lengths do not make a period drift.
        if (!Ended() && period > 0) Arm(nextDue + period);
    }

    void OnEnd() noexcept override {
        engine->Cancel(wait);
        // Let go of what the handler holds now; a handler ending its own timer is released when it returns.
        if (!firing) handler = nullptr;
    }

    Engine* engine;
    TimeBase base;
    double period;
    IObservable<Unit>::Handler handler;
    WaitId wait = 0;
    double nextDue = 0;
    bool firing = false;
};

} // namespace

System::Subscription TimerObservable::Subscribe(Handler handler) {
    auto& engine = Engine::Current();
    auto run = std::make_shared<TimerRun>(engine, base, period, std::move(handler));
    double now = base == TimeBase::Game ? engine.Time() : engine.RealTime();
    run->Arm(now + due);
    return ActionSubscription::HandleOf(run);
}

} // namespace Platform::Reactive

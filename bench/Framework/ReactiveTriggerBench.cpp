// Notify to 1,000 handlers: its time, and the heap allocations it makes (there should be none).
#include <benchmark/benchmark.h>

#include <vector>

#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "bench/Support/CountingAllocator.h"

namespace {

// Runs one notify callable inside the benchmark loop and reports heap allocations per call beside
// the time. Both benchmarks subscribe their handlers first and then pass their Notify in, so the
// subscribing is neither timed nor counted. The handlers add to a local total, which is handed to
// DoNotOptimize at the end so that their work can't be dropped.
template <class Notify>
void Measure(benchmark::State& state, Notify notify) {
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        notify();
    state.counters["allocs_per_notify"] =
        benchmark::Counter(double(BenchSupport::Allocations() - before) / double(state.iterations()));
}

void TriggerNotifyThousandHandlers(benchmark::State& state) {
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger trigger;
    long calls = 0;
    // Declared after the trigger and the total, so it is destroyed before both.
    std::vector<System::Subscription> subscriptions;
    for (int i = 0; i < 1000; ++i)
        subscriptions.push_back(trigger.SubscribeWithSkipFirst([&calls] { ++calls; }));
    Measure(state, [&] { trigger.Notify(); });
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(TriggerNotifyThousandHandlers)->Unit(benchmark::kMicrosecond);

void EventNotifyThousandHandlers(benchmark::State& state) {
    Tolvix::Framework::ReactiveEvents::ReactiveEvent<int> event;
    long sum = 0;
    std::vector<System::Subscription> subscriptions;
    for (int i = 0; i < 1000; ++i)
        subscriptions.push_back(event.SubscribeWithSkipFirst([&sum](int v) { sum += v; }));
    int value = 0;
    // Sends 1, 2, 3 and so on, a different number each pass.
    Measure(state, [&] { event.Notify(++value); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(EventNotifyThousandHandlers)->Unit(benchmark::kMicrosecond);

} // namespace

// Notify to 1,000 handlers: its time, and the heap allocations it makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"

namespace {
std::atomic<long> allocations{0};
}

// The replacement pair uses malloc and free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

template <class Notify>
void Measure(benchmark::State& state, Notify notify) {
    long before = allocations.load();
    for (auto _ : state)
        notify();
    state.counters["allocs_per_notify"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}

void TriggerNotifyThousandHandlers(benchmark::State& state) {
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger trigger;
    long calls = 0;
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
    Measure(state, [&] { event.Notify(++value); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(EventNotifyThousandHandlers)->Unit(benchmark::kMicrosecond);

} // namespace

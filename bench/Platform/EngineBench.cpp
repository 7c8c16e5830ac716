// The frame loop's own costs: draining queued jobs, and a frame with many pending waits.
#include <benchmark/benchmark.h>

#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Tools/MainThreadDispatcher.h"

namespace {

// Steps a real engine under two loads. The first queues its jobs afresh in every pass, so the time
// covers adding them as well as the step that follows. The second starts its waits once and keeps
// them pending, so only the steps are timed.
void DrainTenThousandJobs(benchmark::State& state) {
    Platform::Engine engine;
    engine.GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
    engine.Step(0);
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            MainThreadDispatcher::AddJob([&counter] { ++counter; });
        engine.Step(1.0 / 60);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(DrainTenThousandJobs)->Unit(benchmark::kMicrosecond);

Platform::Tasks::Task<void> Wait(double seconds) { co_await Platform::Tasks::Delay(seconds); }
Platform::Tasks::Task<void> Poll(const bool* flag) {
    // A named local stays in the coroutine's frame for the whole wait.
    auto ready = [flag] { return *flag; };
    co_await Platform::Tasks::WaitUntil(ready);
}

void FrameWithPendingWaits(benchmark::State& state) {
    Platform::Engine engine;
    bool never = false;
    std::vector<Platform::Tasks::Task<void>> tasks;
    // At 1/60 a step, even the shortest delay is 60 million steps away.
    for (int i = 0; i < 1000; ++i)
        tasks.push_back(Wait(1e6 + i));
    for (int i = 0; i < 100; ++i)
        tasks.push_back(Poll(&never));
    for (auto _ : state)
        engine.Step(1.0 / 60);
}
BENCHMARK(FrameWithPendingWaits)->Unit(benchmark::kMicrosecond);

} // namespace

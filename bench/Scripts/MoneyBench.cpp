// Coin flights: four ten-coin flights at once. Once their tweens are made, a frame of the flights allocates
// nothing; the frame's cost is reported per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Money/MoneyFlow.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace Platform;
namespace DC = Platform::UI::DefaultControls;

constexpr double Frame = 1.0 / 60.0;
// The number of timed frames in each iteration. They follow the 16 frames of ToMove, so they cover
// frames 17 to 36 of a flight; a larger value must still end before the coins land, or empty
// frames would lower the average.
constexpr int MoveFrames = 20;

// Four source and target pairs and the flow that sends coins between them. Calls go in rounds:
// Start, then optionally ToMove, then Finish before the next Start.
struct Flights {
    Engine engine;
    ::UI::Money::MoneyFlow* flow = nullptr;
    // Plain pointers to objects the scene owns; they hold as long as the engine does.
    std::vector<SceneObject*> sources, targets;

    Flights() {
        engine.SetBackend(std::make_shared<Desktop::HeadlessBackend>());
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        engine.GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
        auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
        flow = &DC::CreateRect(canvas, "MoneyFlow").AddComponent<::UI::Money::MoneyFlow>();
        for (int i = 0; i < 4; ++i) {
            // Sources run left to right at x = -700, -250, 200, 650, and the targets mirror them
            // at 700, 250, -200, -650. Each flight therefore has its own path across the canvas.
            sources.push_back(&DC::CreateRect(canvas, "Source", {-700.f + 450.f * i, -400}));
            targets.push_back(&DC::CreateRect(canvas, "Target", {700.f - 450.f * i, 400}));
        }
        // Warm the pools: one round of four flights to its end.
        Start();
        Finish();
    }
    std::vector<Tasks::Task<void>> running;
    void Start() {
        // Drops the tasks of the round before. That round should have ended through Finish, so
        // that four flights, not eight, are in the air.
        running.clear();
        for (int i = 0; i < 4; ++i)
            running.push_back(flow->SplashAndMoveFlow(sources[i]->Handle(), targets[i]->Handle()));
    }
    // Past the hold: the move tweens are made.
    void ToMove() {
        // Sixteen steps are about 0.27 s of game time.
        for (int i = 0; i < 16; ++i)
            engine.Step(Frame);
    }
    void Finish() {
        // There is no frame limit: the loop ends only when the flow reports no running flight. The
        // extra step afterwards lets work put off to the next frame run within this round.
        while (flow->RunningFlights() > 0)
            engine.Step(Frame);
        engine.Step(Frame);
    }
};

void BM_FourTenCoinFlightsFrame(benchmark::State& state) {
    Flights flights;
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flights.Start();
        flights.ToMove();
        // Read after Start and ToMove, so the allocations that make the tasks and tweens are left
        // out and only the timed frames count.
        long long before = BenchSupport::Allocations();
        state.ResumeTiming();
        for (int i = 0; i < MoveFrames; ++i)
            flights.engine.Step(Frame);
        state.PauseTiming();
        allocations += BenchSupport::Allocations() - before;
        frames += MoveFrames;
        flights.Finish();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // A rate, inverted, gives time divided by frames, in seconds. For example, 2,000 frames in
    // 0.01 s are 200,000 frames per second, which inverts to 0.000005 s, or 5 microseconds a
    // frame.
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FourTenCoinFlightsFrame)->Unit(benchmark::kMicrosecond);

// A whole round: four flights from their start to their end, the pools warm.
void BM_FourTenCoinFlightsRound(benchmark::State& state) {
    Flights flights;
    long long sceneObjects = 0;
    for (auto _ : state) {
        // Counted before and after a full round, so objects made and removed within it cancel out
        // and only those left behind add to the sum.
        auto before = flights.engine.GetScene().ObjectCount();
        flights.Start();
        flights.Finish();
        sceneObjects += static_cast<long long>(flights.engine.GetScene().ObjectCount() - before);
    }
    // A total over all iterations, not an average: one leftover object in any round is enough to
    // make it non-zero.
    state.counters["new_scene_objects"] = static_cast<double>(sceneObjects);
}
BENCHMARK(BM_FourTenCoinFlightsRound)->Unit(benchmark::kMillisecond);

} // namespace

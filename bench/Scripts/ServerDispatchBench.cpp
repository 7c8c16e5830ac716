// A frame that dispatches 1,000 queued server messages: lobby changes, modes and chat lines with listeners.
// The debug log goes to memory (cleared between frames, outside the timing) and the console nowhere.
#include <benchmark/benchmark.h>

#include <memory>

#include "Common/System/Console.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Services/Net/ServerMessageDispatch.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "ZuzezNet/SayData.h"

namespace {

// Takes console output and drops it, so the cost of writing to a terminal does not enter the
// timing.
class NullWriter final : public System::TextWriter {
public:
    void Write(std::string_view) override {}
    void WriteLine(std::string_view) override {}
};

// Builds a message as the dispatcher receives it: the code in two bytes, low byte first, then the
// payload. Code 90 gives 90, 0; a code of 300 would give 44, 1, since 300 = 1 * 256 + 44.
ZuzezNet::Bytes Frame(std::uint16_t code, const ZuzezNet::AbstractData& data) {
    ZuzezNet::Bytes out{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)};
    for (auto b : data.GetBytes())
        out.push_back(b);
    return out;
}

void DispatchThousandMessagesInOneFrame(benchmark::State& state) {
    Platform::ScopedLogCapture log;
    System::Console::SetOut(std::make_shared<NullWriter>());
    {
        // The inner scope destroys the engine, the dispatcher and the subscriptions before the
        // console is restored below, so whatever they print while closing is dropped too.
        Platform::Engine engine;
        engine.GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
        engine.Step(0);
        auto dispatch = std::make_shared<Services::Net::ServerMessageDispatch>();
        // Each listener adds to this sum, which gives the handlers a result that the compiler may
        // not discard.
        long heard = 0;
        auto a = dispatch->events.PlayerAddedToLobby.Subscribe([&](const ZuzezNet::IntData& d) { heard += d; });
        auto b = dispatch->events.AvailableModes.Subscribe([&](ZuzezNet::MultiplayerModes) { ++heard; });
        auto c = dispatch->events.PlayerSay.Subscribe([&](const ZuzezNet::SayData& s) { heard += s.MessageId(); });
        // Built once, ahead of the loop, so encoding the messages is not timed.
        const ZuzezNet::Bytes frames[] = {Frame(20, ZuzezNet::IntData(1)), Frame(90, ZuzezNet::IntData(3)),
                                          Frame(60, ZuzezNet::SayData(5, 7))};
        for (auto _ : state) {
            // The three kinds take turns: 334 of the first and 333 of each of the others. The step
            // that follows is timed together with the queuing.
            for (int i = 0; i < 1000; ++i)
                dispatch->HandleMessage(frames[i % 3]);
            engine.Step(1.0 / 60);
            state.PauseTiming();
            log.Sink().Clear();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(heard);
    }
    // The console writer is global to the process; putting it back keeps later benchmarks from
    // losing their output.
    System::Console::ResetOut();
}
BENCHMARK(DispatchThousandMessagesInOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

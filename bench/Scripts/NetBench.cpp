// Main-thread cost of the network layer: an idle frame with an open connection and 10 HTTP requests in
// flight, and the drain of 10,000 small received messages.
#include <benchmark/benchmark.h>

#include <thread>

#include "Platform/Core/Engine.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Net/WebSocketClient.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Services/Net/HttpClients/EngineHttpClient.h"
#include "Scripts/Services/Net/Sockets/AutoReconnectWebSocket.h"
#include "Scripts/Services/Net/Sockets/PlatformWebSocket.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/LoopbackWebSocketServer.h"

namespace {

// An empty component that gives the socket and the HTTP client a scene object to work from.
struct Host : Platform::Component {};

// Runs frames until the condition holds, testing it before the first frame. There is no timeout,
// so a condition that never comes true hangs the benchmark.
template <class F>
void StepUntil(Platform::Engine& engine, F condition) {
    while (!condition()) {
        // A step of zero runs the frame's work without advancing game time, and the yield lets
        // other threads, such as those of the servers, get on.
        engine.Step(0);
        std::this_thread::yield();
    }
}

void BM_IdleFrameWithTenPendingRequests(benchmark::State& state) {
    // The servers are declared before the engine and the clients, so they are destroyed after them
    // and outlive every connection made here.
    TestSupport::Net::LoopbackWebSocketServer wsServer;
    TestSupport::Net::LoopbackHttpServer httpServer;
    Platform::Engine engine;
    auto& host = engine.GetScene().CreateObject("ServerClient").AddComponent<Host>();
    auto platform = std::make_shared<Net::Sockets::PlatformWebSocket>(
        host, Net::Sockets::PlatformWebSocket::CloseMode::NoCloseHandshake);
    auto socket = std::make_shared<Net::Sockets::AutoReconnectWebSocket>(platform, 1.0);
    auto connect = socket->Connect(wsServer.Url());
    // The connection must be open before timing starts, or the first frames would measure
    // connecting instead of idling.
    StepUntil(engine,
              [&] { return socket->CurrentWebSocketState().Value() == Net::Sockets::WebSocketState::Connected; });

    Services::Net::EngineHttpClient http(host);
    std::vector<Platform::Tasks::Task<Utils::Result<std::string>>> calls;
    for (int i = 0; i < 10; ++i)
        calls.push_back(http.Get(httpServer.Base() + "/stall/" + std::to_string(i), {}));
    // Waits until the server has seen all ten targets, so each request has really been sent before
    // the first timed frame.
    StepUntil(engine, [&] { return httpServer.Targets().size() == 10; });

    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    // Read after the loop as a check: 10 means that no request finished or failed while the frames
    // were timed.
    state.counters["pending"] = static_cast<double>(Platform::Net::WebRequest::ActiveTransfers());
    socket->Dispose();
}
BENCHMARK(BM_IdleFrameWithTenPendingRequests)->Unit(benchmark::kMicrosecond);

void BM_DrainTenThousandMessages(benchmark::State& state) {
    TestSupport::Net::LoopbackWebSocketServer server;
    Platform::Engine engine;
    Platform::Net::WebSocketClient client(server.Url());
    // The subscription below captures these by reference, so they are declared before it and
    // outlive it.
    std::size_t received = 0, bytes = 0;
    auto sub = client.OnMessage().Subscribe([&](const std::vector<std::uint8_t>& m) {
        ++received;
        bytes += m.size();
    });
    auto connect = client.Connect();
    // The condition empties the client's queue itself on each try, so events of the connection are
    // handled while waiting. Both ends must report the connection open, because the messages are
    // sent from the server's side.
    StepUntil(engine, [&] {
        client.DispatchMessageQueue();
        return client.State() == Platform::Net::WebSocketClientState::Open && server.OpenConnections() == 1;
    });
    for (auto _ : state) {
        state.PauseTiming();
        // Reset in each iteration, so the counter reported at the end covers the last drain alone.
        received = 0;
        server.SendNumbers(0, 10000);
        // Waits, untimed, until the whole batch is queued. The dispatch below then measures
        // handling the messages, not waiting for the network.
        while (client.QueuedEvents() < 10000)
            std::this_thread::yield();
        state.ResumeTiming();
        client.DispatchMessageQueue();
        benchmark::DoNotOptimize(bytes);
    }
    // Should read 10,000; less would mean that one dispatch call did not drain the batch.
    state.counters["messages"] = static_cast<double>(received);
    client.Abort();
}
// A fixed count, since each iteration has a long untimed part: 100 iterations pass 1,000,000
// messages in total.
BENCHMARK(BM_DrainTenThousandMessages)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

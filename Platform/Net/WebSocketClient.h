#pragma once
// The platform's WebSocket client (ws and wss). The connection runs on the network thread; what it receives
// waits in a guarded queue until the main thread calls DispatchMessageQueue, so every event is raised on the
// main thread. wss verifies the server's certificate and host name against the system's trust store (plus
// NetOptions::ExtraCaFile). An open connection is kept alive by pings, and one whose server falls silent is
// ended as lost.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Net {

enum class WebSocketClientState { Connecting, Open, Closing, Closed };

class WebSocketClient {
public:
    // A received message larger than this is an error that ends the connection (close code 1009).
    static constexpr std::size_t MaxMessageBytes = 1u << 20;
    static constexpr int NormalClosure = 1000;
    static constexpr int AbnormalClosure = 1006;
    // The keep-alive of an open connection: once nothing has come from the server (no message, no control
    // frame) for PingAfterSilenceSeconds, a ping goes out; when still nothing comes within
    // AnswerTimeoutSeconds of it, the connection is lost: an error and the close 1006, as for a cut. A server
    // that falls silent is so noticed 12 seconds after its last byte.
    static constexpr double PingAfterSilenceSeconds = 4;
    static constexpr double AnswerTimeoutSeconds = 8;
    // The clock the keep-alive counts in, in seconds: the steady clock, unless a test installs its own for
    // the running engine (null restores the steady clock). Main thread only.
    static void SetKeepAliveClock(std::function<double()> clock);

    // Throws ArgumentException for a URL it cannot read or whose scheme is neither ws nor wss.
    explicit WebSocketClient(const std::string& url);
    // Aborts a live connection without waiting, unless Close has asked for the closing handshake already,
    // which then runs to its end; queued events are dropped.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    System::Event<void()>& OnOpen();
    System::Event<void(const std::vector<std::uint8_t>&)>& OnMessage();
    System::Event<void(const std::string&)>& OnError();
    System::Event<void(int)>& OnClose();

    // Opens the connection; the task completes when the connection has ended: the attempt failed or the
    // connection closed (the close event has been dispatched), or the owner closed or aborted it and the
    // socket is done. Failures of the attempt come as OnError and OnClose, not as a failed task.
    // A second call fails with InvalidOperationException.
    Tasks::Task<void> Connect();
    // One binary message; completes when written, fails when the connection is not open or the write fails.
    Tasks::Task<void> Send(std::vector<std::uint8_t> data);
    // The closing handshake with 1000, without waiting for it.
    void Close();
    // Closes the socket without the closing handshake.
    void Abort();

    WebSocketClientState State() const noexcept;
    const std::string& Url() const noexcept;
    // Seconds on the keep-alive clock since the server was last heard from, as the last frame's look found
    // it (0 while the connection is not open).
    double SecondsSinceHeard() const;

    // Raises the queued events in arrival order on the calling (main) thread. A handler's failure is
    // logged and the remaining events are still raised.
    void DispatchMessageQueue();
    // Events waiting for the next dispatch.
    std::size_t QueuedEvents() const;
    // Connections of this process whose socket is not done yet, whoever holds them.
    static int ActiveConnections() noexcept;

private:
    struct MainSide;
    std::shared_ptr<MainSide> main;
};

} // namespace Platform::Net

ZUZEZ_TYPE_NAME(Platform::Net::WebSocketClient, "Platform.Net.WebSocketClient");

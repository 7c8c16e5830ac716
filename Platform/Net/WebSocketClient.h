#pragma once
// The platform's WebSocket client (ws and wss). The connection runs on the network thread; what it receives
// waits in a guarded queue until the main thread calls DispatchMessageQueue, so every event is raised on the
// main thread. wss verifies the server's certificate and host name against the system's trust store (plus
// NetOptions::ExtraCaFile).
#include <cstddef>
#include <cstdint>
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

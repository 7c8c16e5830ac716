#pragma once
// Keeps the connection up: after a Connect, a loop reconnects whenever the origin is neither connecting
// nor open, waiting `reconnectDelay` of game time between looks.
#include <memory>

#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Services/Net/Sockets/IWebSocket.h"

namespace Net::Sockets {

class AutoReconnectWebSocket final : public IWebSocket {
public:
    AutoReconnectWebSocket(std::shared_ptr<IWebSocket> origin, double reconnectDelaySeconds);
    AutoReconnectWebSocket(const AutoReconnectWebSocket&) = delete;
    AutoReconnectWebSocket& operator=(const AutoReconnectWebSocket&) = delete;

    System::Event<void(const Bytes&)>& Received() override { return received; }
    StateProperty& CurrentWebSocketState() override { return origin->CurrentWebSocketState(); }
    bool IsConnected() const override { return origin->IsConnected(); }
    // Completes when the origin's connect has and the reconnection loop has begun.
    Platform::Tasks::Task<void> Connect(std::string url) override;
    Platform::Tasks::Task<void> Send(Bytes data) override { return origin->Send(std::move(data)); }
    // Does not stop the reconnection loop.
    Platform::Tasks::Task<void> Disconnect() override { return origin->Disconnect(); }
    void Dispose() override;

private:
    static Platform::Tasks::Task<void> ReconnectionLoop(std::weak_ptr<IWebSocket> origin, std::string url,
                                                        double reconnectDelay,
                                                        Platform::Tasks::CancellationToken token);

    std::shared_ptr<IWebSocket> origin;
    double reconnectDelay;
    Platform::Tasks::CancellationTokenSource stop;
    System::Event<void(const Bytes&)> received;
    System::Subscription relay;
};

} // namespace Net::Sockets

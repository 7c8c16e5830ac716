#pragma once
// A second adapter, over the platform client, that looks at the client once per frame instead of
// reacting to its events for connecting, sending and closing.
#include <memory>

#include "Scripts/Services/Net/Sockets/IWebSocket.h"

namespace Net::Sockets {

class PollingWebSocket final : public IWebSocket {
public:
    struct Params {
        double _attemptConnectSeconds = 5; // real time
    };

    PollingWebSocket();
    explicit PollingWebSocket(Params params);
    PollingWebSocket(const PollingWebSocket&) = delete;
    PollingWebSocket& operator=(const PollingWebSocket&) = delete;

    System::Event<void(const Bytes&)>& Received() override;
    StateProperty& CurrentWebSocketState() override;
    bool IsConnected() const override;
    Platform::Tasks::Task<void> Connect(std::string url) override;
    Platform::Tasks::Task<void> Send(Bytes data) override;
    // Not implemented: fails with NotImplementedException.
    Platform::Tasks::Task<void> Disconnect() override;
    void Dispose() override;

private:
    struct Core;
    static Platform::Tasks::Task<void> Close(std::shared_ptr<Core> core);
    std::shared_ptr<Core> core;
};

} // namespace Net::Sockets

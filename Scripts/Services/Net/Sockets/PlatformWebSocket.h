#pragma once
// The adapter over the platform's WebSocket client. Every event and state change happens on the main
// thread: the owner component hosts a per-frame drain of the current client's queue.
#include <memory>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Scripts/Services/Net/Sockets/IWebSocket.h"

namespace Platform::Net {
class WebSocketClient;
}

namespace Net::Sockets {

class PlatformWebSocket final : public IWebSocket {
public:
    enum class CloseMode : std::int32_t { Polite = 0, NoCloseHandshake = 1 };

    PlatformWebSocket(Platform::Component& owner, CloseMode closeMode);
    ~PlatformWebSocket() override;
    PlatformWebSocket(const PlatformWebSocket&) = delete;
    PlatformWebSocket& operator=(const PlatformWebSocket&) = delete;

    System::Event<void(const Bytes&)>& Received() override { return received; }
    StateProperty& CurrentWebSocketState() override { return state; }
    bool IsConnected() const override;
    // Completes when the connection it opens has ended.
    Platform::Tasks::Task<void> Connect(std::string url) override;
    Platform::Tasks::Task<void> Send(Bytes data) override;
    Platform::Tasks::Task<void> Disconnect() override;
    void Dispose() override;

private:
    void DisconnectAtOnce();
    void BeginDrain();

    Platform::Ref<Platform::Component> owner;
    CloseMode closeMode;
    std::shared_ptr<Platform::Net::WebSocketClient> client;
    std::vector<System::Subscription> hooks;
    Platform::Reactive::ReactiveProperty<WebSocketState> state{WebSocketState::Await};
    System::Event<void(const Bytes&)> received;
    std::shared_ptr<PlatformWebSocket*> self = std::make_shared<PlatformWebSocket*>(this);
    bool draining = false;
};

} // namespace Net::Sockets

template <>
struct System::EnumNames<Net::Sockets::PlatformWebSocket::CloseMode> {
    static const char* Name(Net::Sockets::PlatformWebSocket::CloseMode m) {
        switch (m) {
        case Net::Sockets::PlatformWebSocket::CloseMode::Polite:
            return "Polite";
        case Net::Sockets::PlatformWebSocket::CloseMode::NoCloseHandshake:
            return "NoCloseHandshake";
        }
        return nullptr;
    }
};

#pragma once
// The connection to the game server as the server client sees it: connect, send binary messages,
// disconnect, an event per received message and an observable connection state.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Common/System/TextForm.h"
#include "Common/System/TypeName.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Tasks/Task.h"

namespace Net::Sockets {

enum class WebSocketState : std::int32_t { Await = 0, Connecting = 1, Connected = 2, Closing = 3, Closed = 4 };

class IWebSocket : public System::IDisposable {
public:
    using Bytes = std::vector<std::uint8_t>;
    using StateProperty = Platform::Reactive::IReadOnlyReactiveProperty<WebSocketState>;

    // One call per received binary message, on the main thread.
    virtual System::Event<void(const Bytes&)>& Received() = 0;
    // Replays the current state to a new subscriber, then notifies every change.
    virtual StateProperty& CurrentWebSocketState() = 0;
    // Connecting counts as connected.
    virtual bool IsConnected() const = 0;
    virtual Platform::Tasks::Task<void> Connect(std::string url) = 0;
    virtual Platform::Tasks::Task<void> Send(Bytes data) = 0;
    virtual Platform::Tasks::Task<void> Disconnect() = 0;

    class Null;
};

// An inert socket: closed from the start; Connect and Send fail, Disconnect does nothing.
class IWebSocket::Null final : public IWebSocket {
public:
    System::Event<void(const Bytes&)>& Received() override { return received; }
    StateProperty& CurrentWebSocketState() override { return state; }
    bool IsConnected() const override { return false; }
    Platform::Tasks::Task<void> Connect(std::string) override { return Fail(); }
    Platform::Tasks::Task<void> Send(Bytes) override { return Fail(); }
    Platform::Tasks::Task<void> Disconnect() override { return Platform::Tasks::Task<void>::CompletedTask(); }
    void Dispose() override {}

private:
    static Platform::Tasks::Task<void> Fail() {
        return Platform::Tasks::Task<void>::FromException(std::make_exception_ptr(System::InvalidOperationException()));
    }
    System::Event<void(const Bytes&)> received;
    Platform::Reactive::ReactiveProperty<WebSocketState> state{WebSocketState::Closed};
};

} // namespace Net::Sockets

template <>
struct System::EnumNames<Net::Sockets::WebSocketState> {
    static const char* Name(Net::Sockets::WebSocketState s) {
        switch (s) {
        case Net::Sockets::WebSocketState::Await:
            return "Await";
        case Net::Sockets::WebSocketState::Connecting:
            return "Connecting";
        case Net::Sockets::WebSocketState::Connected:
            return "Connected";
        case Net::Sockets::WebSocketState::Closing:
            return "Closing";
        case Net::Sockets::WebSocketState::Closed:
            return "Closed";
        }
        return nullptr;
    }
};

ZUZEZ_TYPE_NAME(Net::Sockets::IWebSocket, "Net.Sockets.IWebSocket");

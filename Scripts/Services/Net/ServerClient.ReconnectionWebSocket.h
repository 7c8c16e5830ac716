#pragma once
// An older connect helper kept beside the server client; nothing builds it.
#include <functional>
#include <memory>

#include "Scripts/Services/Net/ServerClient.h"

namespace Services::Net {

class ServerClient::ReconnectionWebSocket {
public:
    ReconnectionWebSocket(std::shared_ptr<::Net::Sockets::IWebSocket> webSocket,
                          std::shared_ptr<Config::INetConfig> netConfig, std::function<void()> callback);

    // Connects to the game server and then calls the callback; does nothing while an attempt runs. A time-out
    // starts a new attempt when `reconnectOnTimeout` is set; other failures reach the caller.
    Platform::Tasks::Task<void> Attempt(bool reconnectOnTimeout);
    bool IsConnecting() const noexcept { return shared->connecting; }

private:
    struct Shared {
        std::shared_ptr<::Net::Sockets::IWebSocket> webSocket;
        std::shared_ptr<Config::INetConfig> netConfig;
        std::function<void()> callback;
        bool connecting = false;
    };
    // The attempt holds the state, so it never outlives what it uses.
    static Platform::Tasks::Task<void> Run(std::shared_ptr<Shared> state, bool reconnectOnTimeout);

    std::shared_ptr<Shared> shared;
};

} // namespace Services::Net

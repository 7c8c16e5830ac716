#pragma once
#include <memory>
#include <string>

#include "Scripts/Services/Net/Sockets/IWebSocket.h"

namespace Net::Sockets {

struct WebSocketExtensions {
    // Disconnects, then connects to `url`; completes with the connect.
    static Platform::Tasks::Task<void> Reconnect(std::shared_ptr<IWebSocket> webSocket, std::string url);
};

} // namespace Net::Sockets

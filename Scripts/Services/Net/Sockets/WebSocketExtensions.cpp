/*
 * Restarts a connection in strict order: the connect begins only once the disconnect has
 * completed, and not if that fails.
 */
#include "Scripts/Services/Net/Sockets/WebSocketExtensions.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace Net::Sockets {

Platform::Tasks::Task<void> WebSocketExtensions::Reconnect(std::shared_ptr<IWebSocket> webSocket, std::string url) {
    DataDrivenDevelopment::Framework::Data::EnsureNotNull(webSocket);
    co_await webSocket->Disconnect();
    co_await webSocket->Connect(std::move(url));
}

} // namespace Net::Sockets

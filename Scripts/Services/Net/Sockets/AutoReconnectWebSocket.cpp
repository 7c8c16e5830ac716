/*
 * Wraps another socket and adds reconnection to it, while messages pass through a relay into this
 * object's own event. Connect awaits the origin's connect and then detaches a loop that checks the
 * connection at a fixed interval. The loop is static and holds the origin only weakly, so it can
 * outlive this object without keeping the socket alive.
 */
#include "Scripts/Services/Net/Sockets/AutoReconnectWebSocket.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Tasks/Awaitables.h"

namespace Net::Sockets {

AutoReconnectWebSocket::AutoReconnectWebSocket(std::shared_ptr<IWebSocket> origin, double reconnectDelaySeconds)
    : origin(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin))),
      reconnectDelay(reconnectDelaySeconds) {
    // The member is named through this-> because the parameter of the same name has already been
    // moved from.
    relay = this->origin->Received().Subscribe([this](const Bytes& data) { received.Raise(data); });
}

Platform::Tasks::Task<void> AutoReconnectWebSocket::Connect(std::string url) {
    // Cancels the loop of an earlier Connect, so that two loops do not compete over the same
    // origin; the new source then serves the new loop.
    stop.Cancel();
    stop = Platform::Tasks::CancellationTokenSource();
    // What the loop needs, taken now: this decorator may be gone when the connect completes.
    auto token = stop.Token();
    std::weak_ptr<IWebSocket> weakOrigin = origin;
    double delay = reconnectDelay;
    auto connection = origin->Connect(url);
    co_await connection;
    ReconnectionLoop(std::move(weakOrigin), std::move(url), delay, std::move(token)).Detach();
}

Platform::Tasks::Task<void> AutoReconnectWebSocket::ReconnectionLoop(std::weak_ptr<IWebSocket> weakOrigin,
                                                                     std::string url, double reconnectDelay,
                                                                     Platform::Tasks::CancellationToken token) {
    for (;;) {
        if (auto socket = weakOrigin.lock()) {
            if (!socket->IsConnected()) {
                auto connection = socket->Connect(url);
                // The strong reference is released before the wait, otherwise the loop itself
                // would keep the origin alive for as long as the connect takes.
                socket.reset();
                co_await connection;
            }
        } else {
            co_return; // the decorator and its origin are gone
        }
        co_await Platform::Tasks::Delay(reconnectDelay, Platform::TimeBase::Game, token);
    }
}

void AutoReconnectWebSocket::Dispose() {
    // Errors from the token source are swallowed so that the origin is disposed of in every case.
    try {
        stop.Cancel();
        stop.Dispose();
    } catch (...) {}
    origin->Dispose();
}

} // namespace Net::Sockets

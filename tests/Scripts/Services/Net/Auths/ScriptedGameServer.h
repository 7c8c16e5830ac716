#pragma once
// The loopback WebSocket server behind a small face of its own: its headers (Asio, OpenSSL) stay out of the
// tests that name the app's UI namespace.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class ScriptedGameServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    ScriptedGameServer();
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    std::string Url() const;
    // To every open connection.
    void Send(Bytes frame);
    // Every frame received, over all connections, in arrival order.
    std::vector<Bytes> Received() const;
    std::size_t ReceivedCount() const;
    // Connections that completed the handshake, ever / now.
    int Accepted() const;
    int OpenConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace TestSupport

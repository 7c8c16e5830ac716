#pragma once
// A WebSocket server on 127.0.0.1 for tests, plain or TLS, on a thread of its own. It records what clients
// send, echoes it back or answers it when asked to, and can send, close politely, drop connections or stop
// listening. Its Beast code is compiled once, in LoopbackWebSocketServer.cpp, not in every test that uses it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/Net/TestCertificates.h"

namespace TestSupport::Net {

class LoopbackWebSocketServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Plain ws; with `certs`, wss with the server certificate they hold.
    explicit LoopbackWebSocketServer(const TestCertificates* certs = nullptr);
    ~LoopbackWebSocketServer();
    LoopbackWebSocketServer(const LoopbackWebSocketServer&) = delete;
    LoopbackWebSocketServer& operator=(const LoopbackWebSocketServer&) = delete;

    std::uint16_t Port() const;
    std::string Url(const std::string& host = "127.0.0.1", const std::string& path = "/") const;

    void SetEcho(bool value);
    // Each received message is answered, on the server's thread, with the messages `respond` returns.
    using Responder = std::function<std::vector<Bytes>(const Bytes&)>;
    void SetResponder(Responder respond);
    // Connections that completed the WebSocket handshake, ever / now.
    int Accepted() const;
    int OpenConnections() const;
    std::vector<Bytes> Received() const;
    // Pings received (each is answered at once, as the protocol wants, unless the server is frozen).
    int PingsReceived() const;
    std::size_t ReceivedCount() const;

    // To every open connection, in call order.
    void Send(Bytes message);
    // `count` messages of 4 bytes: the numbers first, first + 1, ... (little-endian).
    void SendNumbers(std::uint32_t first, std::uint32_t count);
    static Bytes Number(std::uint32_t n) {
        return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
                static_cast<std::uint8_t>(n >> 24)};
    }
    static std::uint32_t NumberOf(const Bytes& b) {
        return b.size() != 4 ? 0xffffffffu : b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    // The closing handshake with `code` on every open connection.
    void CloseAll(int code = 1000);
    // Closes every connection's socket without a handshake.
    void DropAll();
    // Stops accepting (connection attempts are refused) and drops every connection; Resume listens again on
    // the same port.
    void Stop();
    void Resume();
    // The server falls silent: its thread stops, so nothing is read, written or answered (pings neither)
    // while every socket stays open; connection attempts wait in the listen queue. Thaw goes on where it
    // stopped. While frozen only Thaw and the counters may be called.
    void Freeze();
    void Thaw();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace TestSupport::Net

#pragma once
// The game server in miniature, on a loopback WebSocket: a game request seats the player in a lobby and
// starts a game at once; a move gives the next table; a snapshot request the current one; anything else is
// refused as an invalid message. Its table outlives a restart. (Behind a wall of its own: the TLS headers
// of the loopback server do not mix with the game's UI namespace.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ServerClientTests {

class MiniGameServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    MiniGameServer();
    ~MiniGameServer();

    // The snapshot JSON of the table with this game id.
    static std::string Table(int gameId);

    std::string Url() const;
    std::vector<Bytes> Received() const;
    std::size_t ReceivedCount() const;
    // Stops listening and drops the connections; Resume listens again on the same port.
    void Stop();
    void Resume();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace ServerClientTests

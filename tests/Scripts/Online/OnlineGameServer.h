#pragma once
// A game server for the online tests, on a loopback WebSocket: it grants guest tokens and logs them in,
// seats a searching player against one opponent and plays a short scripted two-seat game in its last bout
// (I attack with my last card and win), with an early turn timer, a chat answer, the win message and the
// final snapshot. A game that runs when the player logs in again is sent again, so a reconnection rejoins
// it. (Behind a wall of its own: the loopback server's TLS headers stay out of the UI tests.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OnlineTests {

class OnlineGameServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::int32_t PlayerId = 501;
    static constexpr std::int32_t EnemyId = 502;
    static constexpr std::int32_t GameId = 900;
    static constexpr std::int32_t WinSum = 180;
    static constexpr std::uint8_t EnemyPhrase = 151;
    // The card I hold and win with: the ace of spades (suit 3, rank 8).
    static constexpr std::uint8_t WinningSuit = 3, WinningRank = 8;

    OnlineGameServer();
    ~OnlineGameServer();
    OnlineGameServer(const OnlineGameServer&) = delete;
    OnlineGameServer& operator=(const OnlineGameServer&) = delete;

    // The snapshot JSON of the game: before my move, or after it (I have won, the game has ended).
    static std::string Snapshot(bool ended);

    std::string Url() const;
    // Every frame received, in arrival order, and their client codes.
    std::vector<Bytes> Received() const;
    std::vector<int> ReceivedCodes() const;
    int Accepted() const;
    int OpenConnections() const;
    // Whether a game runs for the player (from the search until the end or the player leaves).
    bool GameRunning() const;
    // Stops listening and drops every connection; Resume listens again on the same port.
    void Stop();
    void Resume();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace OnlineTests

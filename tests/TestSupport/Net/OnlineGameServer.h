#pragma once
// A small game server for the online tests, on a loopback WebSocket, with the HTTP API it needs on a
// loopback HTTP server. It grants guest tokens and logs them in (sending the bet list, and the running game
// again, so a reconnection rejoins it), answers the search's wait times and the daily reward's queries and
// claim, seats a searching player against one opponent and plays a short scripted two-seat game in its last
// bout (I attack with my last card, the ace of spades, and win), with an early turn timer, a chat answer,
// the win message and the final snapshot. `SendGame` sends the running game's snapshot to every connection,
// as the server does after any move of the opponent. The HTTP API answers the online count, the supported
// versions (this build's) and the two players' data.
// (Behind a wall of its own: the loopback servers' TLS headers clash with the game's UI namespace.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport::Net {

class OnlineGameServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::int32_t PlayerId = 501;
    static constexpr std::int32_t EnemyId = 502;
    static constexpr std::int32_t GameId = 900;
    static constexpr std::int32_t Balance = 2500;
    static constexpr std::int32_t WinSum = 180;
    static constexpr std::uint8_t EnemyPhrase = 151;
    // The card I hold and win with: the ace of spades (suit 3, rank 8).
    static constexpr std::uint8_t WinningSuit = 3, WinningRank = 8;
    static constexpr const char* PlayerName = "Гость 501";
    static constexpr const char* EnemyName = "Соперник";
    // The daily rewards: the amounts by day (the HTTP API's RewardsByDays), today's day, and what a claim
    // pays while one may be claimed (0 otherwise; a paid claim ends the day's claim).
    static constexpr std::int32_t RewardDay = 2;
    static constexpr std::int32_t ClaimAmount = 300;
    static constexpr const char* RewardsByDays = R"({"RewardsByDays": [100, 200, 300, 400, 500, 600, 700]})";
    // The search waits this long before it plays against bots instead: never, in a test.
    static constexpr std::int32_t AwaitBeforeBots = 3600;

    OnlineGameServer();
    ~OnlineGameServer();
    OnlineGameServer(const OnlineGameServer&) = delete;
    OnlineGameServer& operator=(const OnlineGameServer&) = delete;

    // The snapshot JSON of the game: before my move, or after it (I have won, the game has ended); of
    // another game and opponent where given.
    static std::string Snapshot(bool ended, std::int32_t gameId = GameId, std::int32_t enemyId = EnemyId,
                                const std::string& enemyName = EnemyName);

    // The game server's address, and the HTTP API's (ending in a slash).
    std::string Url() const;
    std::string HttpApiUrl() const;
    // Every frame received, in arrival order, and their client codes.
    std::vector<Bytes> Received() const;
    std::vector<int> ReceivedCodes() const;
    // The HTTP API's request targets, in arrival order.
    std::vector<std::string> HttpTargets() const;
    int Accepted() const;
    int OpenConnections() const;
    // Whether a game runs for the player (from the search until the end or the player leaves).
    bool GameRunning() const;
    // What the daily reward's can-claim query answers (false unless set).
    void SetCanClaimReward(bool value);
    // From now on also the daily rewards' amounts, day and claim (unanswered unless asked for).
    void AnswerDailyRewards();
    // The running game's snapshot to every connection.
    void SendGame();
    // Any frame to every connection.
    void Send(Bytes frame);
    // From now on a game of that id against that opponent runs for the player, as on a server that has
    // restarted into another game: the next login or SendGame sends it.
    void RunGame(std::int32_t gameId, std::int32_t enemyId, const std::string& enemyName);
    // Stops listening and drops every connection; Resume listens again on the same port.
    void Stop();
    void Resume();
    // The game server falls silent with its connections open (the HTTP API still answers), then goes on;
    // while it is frozen, SendGame must not be called.
    void Freeze();
    void Thaw();

    static int CodeOf(const Bytes& frame) { return frame.size() < 2 ? -1 : frame[0] | frame[1] << 8; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace TestSupport::Net

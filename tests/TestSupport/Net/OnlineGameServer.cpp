/*
 * Plays the server side of an online card game for tests, with one scripted player and opponent.
 * Client frames arrive on the WebSocket server's thread, where a switch over the message code
 * turns them into reply frames and updates a small game state; an HTTP server beside it serves
 * fixed JSON. The test's thread changes the same state through the public methods, so a mutex
 * guards it. Sending waits for the server's thread, which takes that mutex to answer, so no send
 * may be made while holding it.
 */
#include "TestSupport/Net/OnlineGameServer.h"

#include <initializer_list>
#include <mutex>

#include "Platform/Core/Application.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/LoopbackWebSocketServer.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"

namespace TestSupport::Net {

namespace {

using Bytes = OnlineGameServer::Bytes;

Bytes Frame(std::uint16_t code, const Bytes& payload = {}) { return ZuzezNet::Message(code, payload).GetBytes(); }

// Concatenates the parts in order with nothing between them, so a payload is laid out just as its
// call lists it.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Int(std::int32_t value) { return ZuzezNet::IntData(value).GetBytes(); }
Bytes Text(const std::string& text) { return ZuzezNet::StringData(text).GetBytes(); }
// The braces make a list of two bytes, 12 and 30, and not twelve bytes of value 30.
Bytes Timer(std::int32_t playerId) { return Frame(80, Join({Int(playerId), Bytes{12, 30}, Int(30)})); }

} // namespace

// Builds the game state as JSON, seen from the player's side. When `ended` is true, the player's
// one card has moved from the hand to the first table slot, the player's state is 1 instead of 0,
// and the player is listed as the winner. The opponent's seat is the same in both cases.
std::string OnlineGameServer::Snapshot(bool ended, std::int32_t gameId, std::int32_t enemyId,
                                       const std::string& enemyName) {
    // The id 501 is written out here, in ThrowerId below and in the HTTP answers, so these must
    // change together.
    const std::string me = R"({"Id": 501, "Name": "Гость 501"})";
    // The name is inserted as it is, so it must already be valid inside a JSON string.
    const std::string enemy = R"({"Id": )" + std::to_string(enemyId) + R"(, "Name": ")" + enemyName + "\"}";
    const std::string ace = R"({"Suit": 3, "Rank": 8})";
    const std::string enemyCards = R"([{"Suit": 0, "Rank": 0}, {"Suit": 0, "Rank": 1}])";
    const std::string emptySlot = R"({"AttackerCard": null, "DefenderCard": null})";
    std::string slots =
        ended ? R"({"AttackerCard": {"CardData": )" + ace + R"(, "ThrowerId": 501}, "DefenderCard": null})" : emptySlot;
    // Adds five empty slots to the first one, so the table has six either way.
    for (int i = 1; i < 6; ++i)
        slots += ", " + emptySlot;
    const std::string mySeat = R"({"PlayerId": )" + me + R"(, "Cards": )" +
                               (ended ? std::string("[]") : "[" + ace + "]") + R"(, "PlayerState": )" +
                               (ended ? "1" : "0") + "}";
    const std::string enemySeat = R"({"PlayerId": )" + enemy + R"(, "Cards": )" + enemyCards + R"(, "PlayerState": 0})";
    return R"({"GameId": )" + std::to_string(gameId) + R"(,
  "DeckData": {"Trump": 2, "HiddenCards": [], "CurrentTrumpCard": null},
  "RoundData": {"Index": 10,
    "Players": {"MainAttacker": )" +
           me + R"(, "SupplyAttackers": [], "Defender": )" + enemy + R"(, "PassedPlayers": []},
    "FieldData": {"SlotDatas": [)" +
           slots + R"(]},
    "OutStackCards": []},
  "Players": {"All": [)" +
           mySeat + ", " + enemySeat + R"(], "OrderedWinners": [)" + (ended ? mySeat : std::string()) + R"(]},
  "OutStackedCards": [],
  "NextRoundReady": false,
  "IsGameEnded": )" +
           (ended ? "true" : "false") + "}";
}

struct OnlineGameServer::Impl {
    mutable std::mutex mutex;
    // Stays true after a win; `ended` tells a finished game from a running one. Only LeaveGame
    // clears it.
    bool gameRunning = false;
    bool ended = false;
    bool canClaim = false;
    bool dailyRewards = false;
    // RunGame replaces these, and a game requested later keeps the replaced values.
    std::int32_t gameId = GameId, enemyId = EnemyId;
    std::string enemyName = EnemyName;
    LoopbackHttpServer http;
    // Last: it answers on its thread until it is gone.
    LoopbackWebSocketServer server;

    // Reads the guarded state without locking, so the caller must hold the mutex; locking it again
    // here would deadlock.
    Bytes DrawGame() const { return Frame(49, Text(Snapshot(ended, gameId, enemyId, enemyName))); }

    // On the server's thread.
    std::vector<Bytes> Answer(const Bytes& message) {
        // Held until the reply is built. The frames are sent after this returns, in the order of
        // the vector.
        std::lock_guard lock(mutex);
        switch (CodeOf(message)) {
        case 11: // RequestJWTAsGuest
        case 16: // RequestJWTAsLogined
            return {Frame(25, Join({Int(PlayerId), Text("tok-501")}))};
        case 10: { // AuthByJWT: the player, the bets, and the running game again
            std::vector<Bytes> out{
                Frame(30, ZuzezNet::PlayerInfoData(PlayerId, PlayerName, 4, Balance, 3, 9).GetBytes()),
                Frame(121, Text("[100, 500, 1000]"))};
            // A client that reconnects and authenticates during a game gets its state back as the
            // third frame; a finished game is not sent again.
            if (gameRunning && !ended) out.push_back(DrawGame());
            return out;
        }
        case 32: // RequestAverageAwaitTime
            return {Frame(11, Int(5))};
        case 33: // RequestAwaitTimeBeforeFakeGame
            return {Frame(12, Int(AwaitBeforeBots))};
        case 30: // RequestGame: seated with the opponent at once
            // A repeated request gets no second seating. This also holds after a win, as the flag
            // is still set: a new game needs LeaveGame first.
            if (gameRunning) return {};
            gameRunning = true;
            ended = false;
            return {Frame(20, Int(PlayerId)), Frame(20, Int(enemyId)), Timer(PlayerId), DrawGame()};
        case 40: { // AttackByCard
            // With no game in play the state is still sent, so an attack always gets an answer.
            if (!gameRunning || ended) return {DrawGame()};
            // The code fills bytes 0 and 1, so the card's suit is byte 2 and its rank byte 3. The
            // size is tested first, and a shorter message counts as a card that doesn't win.
            const bool winning = message.size() >= 4 && message[2] == WinningSuit && message[3] == WinningRank;
            // Another card changes nothing: the reply shows the same hand and table as before.
            if (!winning) return {DrawGame()};
            // Must be set before the reply is built, because DrawGame reads it to show the
            // finished game.
            ended = true;
            return {Frame(81, Int(PlayerId)), Frame(62, Join({Int(WinSum), Int(PlayerId)})), DrawGame()};
        }
        case 48: // Say: the opponent answers
            return {Frame(60, Join({Bytes{EnemyPhrase}, Int(EnemyId)}))};
        case 51: // RequestDrawGame
            return gameRunning ? std::vector<Bytes>{DrawGame()} : std::vector<Bytes>{};
        case 62: // RequestCanClaimReward
            return {Frame(103, Int(canClaim ? 1 : 0))};
        case 61: // RequestCurrentRewardDay
            // Until AnswerDailyRewards is called, this request and the claim below go unanswered.
            if (!dailyRewards) return {};
            return {Frame(102, Int(RewardDay))};
        case 60: { // RequestDailyReward
            if (!dailyRewards) return {};
            // A reward is paid once: the first claim returns ClaimAmount and clears the flag, the
            // next returns 0 unless SetCanClaimReward allows it again.
            const std::int32_t paid = canClaim ? ClaimAmount : 0;
            canClaim = false;
            return {Frame(101, Int(paid))};
        }
        case 1: // LeaveGame
            gameRunning = false;
            return {};
        case 29: // CancelRequestGame: ends a search, not a game that runs (a retry may come late)
            return {};
        default:
            return {};
        }
    }
};

OnlineGameServer::OnlineGameServer() : impl(std::make_unique<Impl>()) {
    // The lambda holds a plain pointer to Impl. It stays valid because the WebSocket server is
    // Impl's last member, so its thread is joined before the rest of the state is destroyed.
    impl->server.SetResponder([impl = impl.get()](const Bytes& message) { return impl->Answer(message); });
    auto& http = impl->http;
    http.SetBody("/OnlinePlayersCount", R"({"count": 2})");
    // Lists the running application's own version, so the answer follows a version change by
    // itself.
    http.SetBody("/SupportedVersions", "[\"" + Platform::Application::Version() + "\"]");
    http.SetBody("/UserData/501",
                 R"({"Id": 501, "Level": 4, "Money": 2500, "WinGames": 3, "PlayedGames": 9, "Name": "Гость 501"})");
    http.SetBody("/UserData/502",
                 R"({"Id": 502, "Level": 3, "Money": 900, "WinGames": 1, "PlayedGames": 2, "Name": "Соперник"})");
}

OnlineGameServer::~OnlineGameServer() = default;

std::string OnlineGameServer::Url() const { return impl->server.Url(); }
std::string OnlineGameServer::HttpApiUrl() const { return impl->http.Base() + "/"; }
std::vector<Bytes> OnlineGameServer::Received() const { return impl->server.Received(); }
std::vector<int> OnlineGameServer::ReceivedCodes() const {
    std::vector<int> codes;
    for (const auto& frame : impl->server.Received())
        codes.push_back(CodeOf(frame));
    return codes;
}
std::vector<std::string> OnlineGameServer::HttpTargets() const { return impl->http.Targets(); }
int OnlineGameServer::Accepted() const { return impl->server.Accepted(); }
int OnlineGameServer::OpenConnections() const { return impl->server.OpenConnections(); }
bool OnlineGameServer::GameRunning() const {
    std::lock_guard lock(impl->mutex);
    // A won game no longer counts as running, even before the client leaves it.
    return impl->gameRunning && !impl->ended;
}
void OnlineGameServer::AnswerDailyRewards() {
    // The HTTP table is in place before the flag is set, so a client that gets a reward frame can
    // already fetch it.
    impl->http.SetBody("/RewardsByDays", RewardsByDays);
    std::lock_guard lock(impl->mutex);
    impl->dailyRewards = true;
}
void OnlineGameServer::SetCanClaimReward(bool value) {
    std::lock_guard lock(impl->mutex);
    impl->canClaim = value;
}
void OnlineGameServer::SendGame() {
    Bytes frame;
    {
        std::lock_guard lock(impl->mutex);
        // Nothing is sent without a game, but a finished one that the client hasn't left is still
        // sent.
        if (!impl->gameRunning) return;
        frame = impl->DrawGame();
    }
    // Outside the lock: the send waits for the server's thread, which answers under it.
    impl->server.Send(std::move(frame));
}
void OnlineGameServer::Send(Bytes frame) { impl->server.Send(std::move(frame)); }
// Only sets the state and sends nothing. Clients see the game at their next authentication, on
// request, or when SendGame is called.
void OnlineGameServer::RunGame(std::int32_t gameId, std::int32_t enemyId, const std::string& enemyName) {
    std::lock_guard lock(impl->mutex);
    impl->gameRunning = true;
    impl->ended = false;
    impl->gameId = gameId;
    impl->enemyId = enemyId;
    impl->enemyName = enemyName;
}
// Affects only the WebSocket side: HTTP goes on answering and the game state is kept, so a game
// can continue after Resume.
void OnlineGameServer::Stop() { impl->server.Stop(); }
void OnlineGameServer::Resume() { impl->server.Resume(); }
// While frozen, Send and SendGame with a game set would throw, but GameRunning still works, since
// the parked thread doesn't hold the state's mutex.
void OnlineGameServer::Freeze() { impl->server.Freeze(); }
void OnlineGameServer::Thaw() { impl->server.Thaw(); }

} // namespace TestSupport::Net

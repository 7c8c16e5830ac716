/*
 * Plays the server side of a small card game by turning each incoming frame into a fixed list of
 * reply frames. The loopback server calls Answer for a message; Answer reads its code, moves two
 * flags and builds the replies, with the game's state sent as JSON text. The flags are shared with
 * the thread that queries the server, so both sides take the same mutex. The outer class only
 * forwards to the hidden implementation.
 */
#include "OnlineGameServer.h"

#include <mutex>

#include "TestSupport/Net/LoopbackWebSocketServer.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"

namespace OnlineTests {

namespace {

using Bytes = OnlineGameServer::Bytes;

Bytes Frame(std::uint16_t code, const Bytes& payload = {}) { return ZuzezNet::Message(code, payload).GetBytes(); }

// Payloads are plain concatenations without separators, so the order of the parts is the wire
// layout.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Int(std::int32_t value) { return ZuzezNet::IntData(value).GetBytes(); }
Bytes Text(const std::string& text) { return ZuzezNet::StringData(text).GetBytes(); }

// The code is in the first two bytes, low byte first: {49, 0} gives 49 and {0, 1} gives 256. A
// frame too short to hold one gives -1, which matches no case in Answer.
int CodeOf(const Bytes& frame) { return frame.size() < 2 ? -1 : frame[0] | frame[1] << 8; }

const char* const playerName = "Гость 501";
const char* const enemyName = "Соперник";

} // namespace

// The ids, the card and the game number are written out in the text and must agree with PlayerId,
// EnemyId, GameId and the winning card in the header. When the game has ended, the ace has moved
// from my hand to the first slot, and my seat also appears among the winners.
std::string OnlineGameServer::Snapshot(bool ended) {
    const std::string me = R"({"Id": 501, "Name": "Гость 501"})";
    const std::string enemy = R"({"Id": 502, "Name": "Соперник"})";
    const std::string ace = R"({"Suit": 3, "Rank": 8})";
    const std::string enemyCards = R"([{"Suit": 0, "Rank": 0}, {"Suit": 0, "Rank": 1}])";
    const std::string emptySlot = R"({"AttackerCard": null, "DefenderCard": null})";
    std::string slots = ended ? R"({"AttackerCard": {"CardData": )" + ace + R"(, "ThrowerId": 501}, "DefenderCard": null})"
                              : emptySlot;
    // The first slot is already there, so five more make six.
    for (int i = 1; i < 6; ++i)
        slots += ", " + emptySlot;
    const std::string mySeat = R"({"PlayerId": )" + me + R"(, "Cards": )" + (ended ? std::string("[]") : "[" + ace + "]") +
                               R"(, "PlayerState": )" + (ended ? "1" : "0") + "}";
    const std::string enemySeat = R"({"PlayerId": )" + enemy + R"(, "Cards": )" + enemyCards + R"(, "PlayerState": 0})";
    return R"({"GameId": 900,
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
    // Guards the two flags below. DrawGame reads them without locking, because Answer already
    // holds the mutex and locking it twice would deadlock.
    mutable std::mutex mutex;
    // Stays true after a win, until the player leaves or cancels. A game is in play only while
    // this is set and ended is not.
    bool gameRunning = false;
    bool ended = false;
    // Declared last and so destroyed first: the mutex and the flags that its responder uses
    // outlive it.
    TestSupport::Net::LoopbackWebSocketServer server;

    Bytes DrawGame() const { return Frame(49, Text(Snapshot(ended))); }

    Bytes Timer(std::int32_t playerId) const {
        return Frame(80, Join({Int(playerId), Bytes{12, 30}, Int(30)}));
    }

    std::vector<Bytes> Answer(const Bytes& message) {
        std::lock_guard lock(mutex);
        // Codes are numbered separately in each direction: an incoming 30 asks for a game, while
        // an outgoing 30 carries the player's data.
        switch (CodeOf(message)) {
        case 11: // RequestJWTAsGuest
        case 16: // RequestJWTAsLogined
            return {Frame(25, Join({Int(PlayerId), Text("tok-501")}))};
        case 10: { // AuthByJWT
            std::vector<Bytes> out{Frame(30, ZuzezNet::PlayerInfoData(PlayerId, playerName, 4, 2500, 3, 9).GetBytes())};
            // A finished game is not sent again at login; only one still in play can be rejoined.
            if (gameRunning && !ended) out.push_back(DrawGame());
            return out;
        }
        case 30: // RequestGame: seated with the opponent at once
            // A repeated search gets no reply and does not restart the game.
            if (gameRunning) return {};
            gameRunning = true;
            ended = false;
            return {Frame(20, Int(PlayerId)), Frame(20, Int(EnemyId)), Timer(PlayerId), DrawGame()};
        case 40: { // AttackByCard
            if (!gameRunning || ended) return {DrawGame()};
            // The card follows the two code bytes as suit and rank, so {40, 0, 3, 8} wins. Any
            // other card, or a message cut short, gets the unchanged snapshot back.
            const bool winning = message.size() >= 4 && message[2] == WinningSuit && message[3] == WinningRank;
            if (!winning) return {DrawGame()};
            // Set before the replies are built, so that the snapshot closing the list already
            // shows the ended game.
            ended = true;
            return {Frame(81, Int(PlayerId)), Frame(62, Join({Int(WinSum), Int(PlayerId)})), DrawGame()};
        }
        case 48: // Say: the opponent answers
            return {Frame(60, Join({Bytes{EnemyPhrase}, Int(EnemyId)}))};
        case 51: // RequestDrawGame
            return gameRunning ? std::vector<Bytes>{DrawGame()} : std::vector<Bytes>{};
        case 1:  // LeaveGame
        case 29: // CancelRequestGame
            gameRunning = false;
            return {};
        default:
            return {};
        }
    }
};

OnlineGameServer::OnlineGameServer() : impl(std::make_unique<Impl>()) {
    // The responder keeps a raw pointer, which stays valid because the implementation is on the
    // heap and owns the server that calls it.
    impl->server.SetResponder([impl = impl.get()](const Bytes& message) { return impl->Answer(message); });
}

// Defined here, where Impl is complete; unique_ptr could not delete it from the header.
OnlineGameServer::~OnlineGameServer() = default;

std::string OnlineGameServer::Url() const { return impl->server.Url(); }
std::vector<Bytes> OnlineGameServer::Received() const { return impl->server.Received(); }
std::vector<int> OnlineGameServer::ReceivedCodes() const {
    std::vector<int> codes;
    for (const auto& frame : impl->server.Received())
        codes.push_back(CodeOf(frame));
    return codes;
}
int OnlineGameServer::Accepted() const { return impl->server.Accepted(); }
int OnlineGameServer::OpenConnections() const { return impl->server.OpenConnections(); }
bool OnlineGameServer::GameRunning() const {
    std::lock_guard lock(impl->mutex);
    return impl->gameRunning && !impl->ended;
}
void OnlineGameServer::Stop() { impl->server.Stop(); }
void OnlineGameServer::Resume() { impl->server.Resume(); }

} // namespace OnlineTests

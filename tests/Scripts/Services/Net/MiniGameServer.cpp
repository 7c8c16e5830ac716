/*
 * Answers binary game messages on a loopback WebSocket server by their code, with table snapshots
 * made from one JSON fixture. The only game state is the id of the current table, which moves
 * raise and the table answers carry.
 */
#include "MiniGameServer.h"

#include <atomic>

#include "TestSupport/Net/LoopbackWebSocketServer.h"
#include "TestSupport/Net/SnapshotFixture.h"
#include "ZuzezNet/EmptyData.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/StringData.h"

namespace ServerClientTests {

namespace {

MiniGameServer::Bytes Frame(std::uint16_t code, const ZuzezNet::AbstractData& data) {
    return ZuzezNet::Message(code, data.GetBytes()).GetBytes();
}

} // namespace

struct MiniGameServer::Impl {
    // The server thread answers while the test thread reads the recordings.
    std::atomic<int> gameId = 77;
    // Declared after gameId and so destroyed first, while the counter its responder uses still
    // exists.
    TestSupport::Net::LoopbackWebSocketServer server;

    std::vector<Bytes> Answer(const Bytes& message) {
        // The code is the first two bytes, low byte first: 44, 1 gives 44 + 256 = 300. A shorter
        // message becomes -1 and falls to the default answer.
        const int code = message.size() < 2 ? -1 : message[0] | message[1] << 8;
        switch (code) {
        case 30: // RequestGame
            return {Frame(20, ZuzezNet::IntData(1)), Frame(49, ZuzezNet::StringData(Table(gameId)))};
        case 40: // AttackByCard
        case 41: // TranslateByCard
        case 42: // DefendByCard
        case 43: // PassTurn
            // Raised before use, so the first move answers with table 78.
            return {Frame(49, ZuzezNet::StringData(Table(++gameId)))};
        case 51: // RequestDrawGame
            return {Frame(49, ZuzezNet::StringData(Table(gameId)))};
        default:
            return {Frame(166, ZuzezNet::EmptyData())};
        }
    }
};

MiniGameServer::MiniGameServer() : impl(std::make_unique<Impl>()) {
    // Captures the heap address of Impl, which stays valid as long as the server it owns.
    impl->server.SetResponder([impl = impl.get()](const Bytes& message) { return impl->Answer(message); });
}

MiniGameServer::~MiniGameServer() = default;

std::string MiniGameServer::Table(int gameId) {
    std::string json = ParsingTests::fourSeatSnapshot;
    const std::string key = "\"GameId\": 77";
    // The key must match the fixture's text exactly, blank included; otherwise find gives npos and
    // replace throws std::out_of_range.
    json.replace(json.find(key), key.size(), "\"GameId\": " + std::to_string(gameId));
    return json;
}

std::string MiniGameServer::Url() const { return impl->server.Url(); }
std::vector<MiniGameServer::Bytes> MiniGameServer::Received() const { return impl->server.Received(); }
std::size_t MiniGameServer::ReceivedCount() const { return impl->server.ReceivedCount(); }
void MiniGameServer::Stop() { impl->server.Stop(); }
void MiniGameServer::Resume() { impl->server.Resume(); }

} // namespace ServerClientTests

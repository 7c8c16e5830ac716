// The server client over its real connection and HTTP client, against loopback servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MiniApiServer.h"
#include "MiniGameServer.h"
#include "Platform/Net/WebRequest.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/Net/StepUntil.h"
#include "TestSupport/StubAuth.h"

using Platform::LogLevel;
using Services::Net::ServerClient;
using ZuzezNet::Bytes;

namespace {

using ServerClientTests::MiniApiServer;
using ServerClientTests::MiniGameServer;

// Joins a real client to two servers on the loopback address; only the configuration, the notices
// and the account are test doubles. The servers are members, so they exist before the constructor
// body asks for their addresses. Answers arrive at no fixed frame, which is why the tests wait on
// conditions instead of counting frames.
class ServerClientLoopbackTest : public TestSupport::EngineFixture {
protected:
    ServerClientLoopbackTest() {
        auth.id = 7;
        config->gameServer = game.Url();
        config->httpApi = api.Base();
        auto& object = Engine().GetScene().CreateObject("Server");
        client = &object.AddComponent<ServerClient>();
        // No frame has run yet, so the client's start finds its context and configuration in
        // place. The configuration is shared, so a test can still change an address before its
        // first step.
        client->SetContext(
            std::make_shared<ServerClient::IContext::Const>(Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife),
                                                            toasts, "lost", "connected"),
            config);
    }
    bool Until(const std::function<bool()>& condition) { return TestSupport::Net::StepUntil(Engine(), condition); }

    MiniGameServer game;
    MiniApiServer api;
    std::shared_ptr<TestSupport::FakeNetConfig> config = std::make_shared<TestSupport::FakeNetConfig>();
    std::shared_ptr<TestSupport::RecordingNotify> toasts = std::make_shared<TestSupport::RecordingNotify>();
    TestSupport::StubAuth auth;
    std::shared_ptr<Platform::LifeToken> authLife = std::make_shared<Platform::LifeToken>();
    // Points at the component added to the scene object and owns nothing.
    ServerClient* client = nullptr;
};

// One session from the first connection through a server restart to a rejected message. Each step
// waits for the effect of the one before it, so the order of the blocks matters.
TEST_F(ServerClientLoopbackTest, PlaysOverTheConnectionAndReconnectsAfterTheServerRestarts) {
    int connected = 0, lost = 0;
    std::vector<int> lobby;
    INetApi::Snapshot snapshot;
    auto a = client->ConnectionToServer().Subscribe([&] { ++connected; });
    auto b = client->DisconnectedFromServer().Subscribe([&] { ++lost; });
    auto c = client->DrawGame().Subscribe([&](const INetApi::Snapshot& s) { snapshot = s; });
    auto d = client->PlayerAddedToLobby().Subscribe([&](const ZuzezNet::IntData& id) { lobby.push_back(id); });
    ASSERT_TRUE(Until([&] { return connected == 1; }));
    EXPECT_TRUE(toasts->messages.empty()) << "the first connection restores nothing";

    // The server answers with a lobby entry for player 1 and then a snapshot of game 77, so once
    // the snapshot is there the lobby list can be checked without another wait.
    client->RequestGame(2, true, false, 100);
    ASSERT_TRUE(Until([&] { return snapshot != nullptr; }));
    EXPECT_EQ(lobby, (std::vector<int>{1}));
    EXPECT_EQ(snapshot->GameId, 77);
    EXPECT_EQ(snapshot->RoundData.Index, 5);

    const ZuzezNet::CardData card(ZuzezCore::CardData(ZuzezCore::Suit::hearts, ZuzezCore::Rank::C7));
    client->AttackByCard(card);
    ASSERT_TRUE(Until([&] { return snapshot->GameId == 78; }));
    // Two messages so far, the game request and the attack; the assertion also guards the index 1
    // below.
    ASSERT_EQ(game.ReceivedCount(), 2u);
    EXPECT_EQ(game.Received()[1], ZuzezNet::Message(ZuzezNet::ClientMessageCode::AttackByCard, card).GetBytes());

    game.Stop();
    // Dropped, then the reconnection made at once refused: the loop waits with the connection closed.
    ASSERT_TRUE(Until([&] { return lost >= 2 && !client->Connected(); }));
    client->TryPassTurn(); // dropped
    EXPECT_EQ(log.Lines(LogLevel::Warning).back(), "Can't send request, websocket is not connected");
    game.Resume();
    ASSERT_TRUE(Until([&] { return connected == 2; }));
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost", "connected"}));

    // Emptied so that the wait below ends on a new snapshot and not on the one left from before
    // the restart.
    snapshot = nullptr;
    client->RequestDrawGame();
    ASSERT_TRUE(Until([&] { return snapshot != nullptr; }));
    EXPECT_EQ(snapshot->GameId, 78); // the table survived the restart, the passed turn never reached it
    // Code 51 as two bytes, low byte first, with no payload.
    EXPECT_EQ(game.Received().back(), (Bytes{51, 0}));

    client->Say(3); // this server does not take chat
    // The answer to the chat message shows up only as a warning in the log, so the log is what
    // gets polled.
    ASSERT_TRUE(Until([&] {
        const auto warnings = log.Lines(LogLevel::Warning);
        return std::find(warnings.begin(), warnings.end(), "Invalid message was sent") != warnings.end();
    }));
    // The rejection has to be handled as an ordinary message and must not surface as an error
    // while messages are processed.
    for (const auto& line : log.Lines(LogLevel::Error))
        EXPECT_EQ(line.find("Error on message"), std::string::npos) << line;
}

// Two styles of query are covered: those that answer through an event, where the test waits for
// the subscriber's list to fill, and those that return a task, where it waits for completion.
TEST_F(ServerClientLoopbackTest, HttpQueriesAskTheirPathsAndReadTheBodies) {
    api.SetBody("/OnlinePlayersCount", R"({"count": 12})");
    api.SetBody("/AdRewardAmount", R"({"Amount": 250})");
    api.SetBody("/SupportedVersions", R"(["1.0.3", "1.1.0"])");
    // The body claims level 9, but 14 wins give 14 / 5 = 2, which is what both readers of this
    // path must see.
    api.SetBody("/UserData/7",
                R"({"id": 7, "name": "Ann", "Level": 9, "Money": 40, "WinGames": 14, "PlayedGames": 30})");
    // Subscribed before the first frame, so the count from the query made at start is not lost.
    std::vector<int> counts, rewards, mine;
    auto a = client->OnlinePlayersCount().Subscribe([&](int n) { counts.push_back(n); });
    auto b = client->AdRewardSize().Subscribe([&](const ZuzezNet::IntData& d) { rewards.push_back(d); });
    auto c = client->MyUserData().Subscribe([&](const ZuzezNet::PlayerInfoData& p) { mine.push_back(p.Level()); });
    ASSERT_TRUE(Until([&] { return !counts.empty(); })); // the poll's first query, at start
    EXPECT_EQ(counts[0], 12);

    client->RequestAdRewardSize();
    ASSERT_TRUE(Until([&] { return !rewards.empty(); }));
    EXPECT_EQ(rewards[0], 250);

    auto versions = client->SupportedVersions({});
    ASSERT_TRUE(Until([&] { return versions.IsCompleted(); }));
    EXPECT_EQ(versions.Result(), (std::vector<std::string>{"1.0.3", "1.1.0"}));

    auto user = client->UserData(7);
    ASSERT_TRUE(Until([&] { return user.IsCompleted(); }));
    const auto info = user.Result();
    EXPECT_TRUE(info.Equals(ZuzezNet::PlayerInfoData(7, "Ann", 2, 40, 14, 30))) << info.ToString(); // 14 wins

    // Takes the id from the account, 7, so it reads the same path as the direct query and gets
    // level 2 as well.
    client->RequestUserData();
    ASSERT_TRUE(Until([&] { return !mine.empty(); }));
    EXPECT_EQ(mine, (std::vector<int>{2}));

    auto missing = client->UserData(8); // the server knows no user 8: 200 with a body that is no record
    // A faulted task counts as completed too, so the wait ends either way and the next line tells
    // the outcome.
    ASSERT_TRUE(Until([&] { return missing.IsCompleted(); }));
    EXPECT_TRUE(missing.IsFaulted());

    const auto targets = api.Targets();
    for (const char* path :
         {"/OnlinePlayersCount", "/AdRewardAmount", "/SupportedVersions", "/UserData/7", "/UserData/8"})
        EXPECT_NE(std::find(targets.begin(), targets.end(), path), targets.end()) << path;
}

TEST_F(ServerClientLoopbackTest, HttpErrorsFailTheQueriesWithTheClientsError) {
    // Replaces the address before the client starts; its trailing slash must not be doubled when
    // the query name is joined on.
    config->httpApi = api.Base() + "/missing/";
    // One frame lets the client start, which is when its HTTP client is built.
    StepFrames(1);
    auto versions = client->SupportedVersions({});
    ASSERT_TRUE(Until([&] { return versions.IsCompleted(); }));
    ASSERT_TRUE(versions.IsFaulted());
    // A search from the end limited to position 0 can match only at the start, so this tests the
    // prefix and leaves the rest of the text open.
    EXPECT_EQ(System::MessageOf(versions.Exception()).rfind("net error is : ", 0), 0u);
    auto user = client->UserData(3);
    ASSERT_TRUE(Until([&] { return user.IsCompleted(); }));
    ASSERT_TRUE(user.IsFaulted());
    // The paths show that the requests did reach the server and failed there, not on the way.
    const auto targets = api.Targets();
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/missing/SupportedVersions"), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/missing/UserData/3"), targets.end());
}

} // namespace

TEST_F(ServerClientLoopbackTest, ATricklingOnlineCountHoldsOneTransferCutAfterTenSeconds) {
    config->httpApi = api.Base() + "/trickle/";
    std::vector<int> counts;
    auto a = client->OnlinePlayersCount().Subscribe([&](int n) { counts.push_back(n); });
    // A minute of polls every 5 s, and the connection's own count queries besides.
    std::size_t most = 0, last = 0;
    // Engine times: started gets an entry when the transfer count rises from 0 to 1, lasted gets
    // the duration when it falls back to 0.
    std::vector<double> started, lasted;
    const double end = Engine().RealTime() + 60;
    while (Engine().RealTime() < end) {
        StepFrames(1);
        // Gives other threads a turn, since the transfers are real and the loop would otherwise
        // spin through its frames.
        std::this_thread::yield();
        const std::size_t now = Platform::Net::WebRequest::ActiveTransfers();
        most = std::max(most, now);
        if (last == 0 && now == 1) started.push_back(Engine().RealTime());
        if (last == 1 && now == 0) lasted.push_back(Engine().RealTime() - started.back());
        last = now;
    }
    // Polls falling due during a running query must join it and not open another transfer. This
    // also keeps the pairing above sound, as the count can then reach 1 only from 0.
    EXPECT_EQ(most, 1u);
    EXPECT_TRUE(counts.empty());
    // Each request is cut at its limit; a later call starts the next one.
    ASSERT_GE(lasted.size(), 3u);
    for (std::size_t i = 0; i < lasted.size(); ++i)
        EXPECT_NEAR(lasted[i], 10, 0.05) << i;
    // One warning for each request cut, so the waiting polls add none of their own.
    const auto warnings = log.Lines(LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "Online count: no whole answer within 10 seconds, the request is ended"),
              static_cast<std::ptrdiff_t>(lasted.size()));
}

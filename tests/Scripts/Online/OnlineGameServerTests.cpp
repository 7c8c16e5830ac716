// The online tests' game server speaks what the landed server client and account service expect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/Net/OnlineGameServer.h"
#include "TestSupport/Net/StepUntil.h"

namespace {

using Services::Net::ServerClient;
using TestSupport::Net::OnlineGameServer;

// Plays one online game from guest login to win, with the real ServerClient and Auth components
// talking to a game server owned by the fixture. The constructor points the config at the server's
// URL, puts both components on one object and gives each a reference to the other. The test then
// steps the engine until an expected event has arrived and checks what the subscribed handlers
// recorded.
class OnlineGameServerTest : public TestSupport::EngineFixture {
protected:
    OnlineGameServerTest() {
        config->gameServer = server.Url();
        ServerClient::Params params;
        params.httpClientFactory = [this](ServerClient&) { return http; };
        auto& app = Engine().GetScene().CreateObject("App");
        client = &app.AddComponent<ServerClient>(std::move(params));
        auth = &app.AddComponent<Services::Net::Auths::Auth>();
        // Client and auth need each other, so both components must exist before either one is
        // given its context.
        client->SetContext(std::make_shared<ServerClient::IContext::Const>(
                               Platform::Ref<Services::Net::Auths::IAuth>(Platform::RefOf(auth)), toasts, "lost", "ok"),
                           config);
        auth->AttachTo(
            &parent, std::make_shared<const Services::Net::Auths::AuthContext>(Platform::RefOf(client), config, bets));
    }
    // Network results arrive while the engine steps, so a test asserts on this wait before it
    // reads what the handlers stored.
    bool Until(const std::function<bool()>& condition) { return TestSupport::Net::StepUntil(Engine(), condition); }

    OnlineGameServer server;
    std::shared_ptr<TestSupport::FakeNetConfig> config = std::make_shared<TestSupport::FakeNetConfig>();
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<TestSupport::RecordingNotify> toasts = std::make_shared<TestSupport::RecordingNotify>();
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> bets =
        std::make_shared<Services::Net::Auths::AvailableBetsProperty>();
    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    ServerClient* client = nullptr;
    Services::Net::Auths::Auth* auth = nullptr;
};

TEST_F(OnlineGameServerTest, GuestLoginSearchTimerWinAndTheRejoinAfterAReconnection) {
    std::vector<INetApi::Snapshot> snapshots;
    std::vector<int> timers, wins;
    // The handlers write to the vectors above by reference. The subscriptions are declared after
    // those vectors and are therefore destroyed before them.
    auto a = client->DrawGame().Subscribe([&](const INetApi::Snapshot& s) { snapshots.push_back(s); });
    auto b = client->StartTimerForPlayer().Subscribe([&](const ZuzezNet::Data::StartTimerForPlayerData& t) {
        timers.push_back(t.PlayerId());
        EXPECT_EQ(t.StartMinute(), 12);
        EXPECT_EQ(t.StartSeconds(), 30);
        EXPECT_EQ(static_cast<int>(t.DurationSeconds()), 30);
    });
    auto c = client->PlayerWinInTable().Subscribe([&](const ZuzezNet::Data::WinPlayerData& w) {
        wins.push_back(w.PlayerId());
        EXPECT_EQ(static_cast<int>(w.WinSum()), OnlineGameServer::WinSum);
    });
    ASSERT_TRUE(Until([&] { return auth->LastResult() == ZuzezNet::LoginResult::Success; }));
    EXPECT_EQ(static_cast<int>(auth->PlayerInfo().ID()), OnlineGameServer::PlayerId);

    client->RequestGame(2, false, false, 100);
    ASSERT_TRUE(Until([&] { return !snapshots.empty(); }));
    // There is no separate wait for the timer: it must have arrived by the time the first snapshot
    // is seen.
    EXPECT_EQ(timers, std::vector<int>{OnlineGameServer::PlayerId});
    EXPECT_EQ(snapshots[0]->GameId, OnlineGameServer::GameId);
    EXPECT_EQ(snapshots[0]->Players.All.size(), 2u);
    EXPECT_FALSE(snapshots[0]->IsGameEnded);

    // A lost connection: the login on the next one sends the running game again.
    server.Stop();
    // The client has to notice the loss before the server resumes, otherwise the next wait would
    // not prove a reconnection.
    ASSERT_TRUE(Until([&] { return !client->Connected(); }));
    server.Resume();
    ASSERT_TRUE(Until([&] { return snapshots.size() == 2; }));
    // Compares the contents, not the pointers. No card was played in between, so the resent game
    // must equal the first snapshot.
    EXPECT_EQ(*snapshots[1], *snapshots[0]);

    client->AttackByCard(ZuzezNet::CardData(ZuzezCore::CardData(ZuzezCore::Suit::sprades, ZuzezCore::Rank::Ace)));
    ASSERT_TRUE(Until([&] { return snapshots.size() == 3; }));
    // The win, like the timer, has to be there once the snapshot that ends the game has come.
    EXPECT_EQ(wins, std::vector<int>{OnlineGameServer::PlayerId});
    EXPECT_TRUE(snapshots[2]->IsGameEnded);
    EXPECT_EQ(snapshots[2]->Players.Winners().size(), 1u);
    EXPECT_FALSE(server.GameRunning());
}

} // namespace

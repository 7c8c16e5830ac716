// The menu and the opponent search over the real server client, against the loopback game and HTTP servers.
#include <gtest/gtest.h>

#include <algorithm>

#include "../Services/Net/MiniApiServer.h"
#include "../Services/Net/MiniGameServer.h"
#include "Platform/Services/Analytics.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/FakeSelfMoney.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/Net/StepUntil.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"

namespace {

using ServerClientTests::MiniApiServer;
using ServerClientTests::MiniGameServer;

// Runs a real ServerClient on the fixture's engine, with both of its addresses pointing at servers
// owned by the fixture. Replies arrive while the engine is stepped, so the tests wait on
// conditions through Until instead of counting frames.
class ScreensLoopbackTest : public TestSupport::UiFixture {
protected:
    ScreensLoopbackTest() {
        auth.id = 1;
        auth.name = "Ann";
        // The addresses go into the config before the client receives it in SetContext below.
        config->gameServer = game.Url();
        config->httpApi = api.Base();
        api.SetBody("/OnlinePlayersCount", R"({"count": 12})");
        // The empty name at index 0 lets the array be indexed by player id: id 2 is served as Bob
        // and id 4 as Dan.
        const char* names[] = {"", "Ann", "Bob", "Cid", "Dan"};
        for (int id = 1; id <= 4; ++id)
            api.SetBody("/UserData/" + std::to_string(id),
                        "{\"id\": " + std::to_string(id) + ", \"name\": \"" + names[id] +
                            "\", \"Level\": 3, \"Money\": 500, \"WinGames\": 1, \"PlayedGames\": 2}");
        client = &Engine().GetScene().CreateObject("Server").AddComponent<Services::Net::ServerClient>();
        client->SetContext(
            std::make_shared<Services::Net::ServerClient::IContext::Const>(
                Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife), toasts, "lost", "connected"),
            config);
        // Recorders take the place of the analytics and attribution services before GameStatistics
        // is constructed, so events sent by the screens stay in memory.
        Platform::Services::AnalyticsServices::Analytics() =
            std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
        Platform::Services::AnalyticsServices::Attribution() =
            std::make_shared<Platform::Services::RecordingAttributionSdk>();
        Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>().Construct(auth.Handle());
    }
    // Steps the engine until the condition holds. Callers assert the result, because the lines
    // after it rely on the condition.
    bool Until(const std::function<bool()>& condition) { return TestSupport::Net::StepUntil(Engine(), condition); }
    int Targeted(const std::string& target) {
        // The list is kept in a local so that begin and end come from the same container. The
        // match is on the whole target, so a longer path with the same start is not counted.
        auto targets = api.Targets();
        return static_cast<int>(std::count(targets.begin(), targets.end(), target));
    }

    MiniGameServer game;
    MiniApiServer api;
    std::shared_ptr<TestSupport::FakeNetConfig> config = std::make_shared<TestSupport::FakeNetConfig>();
    std::shared_ptr<TestSupport::RecordingNotify> toasts = std::make_shared<TestSupport::RecordingNotify>();
    TestSupport::StubAuth auth;
    std::shared_ptr<Platform::LifeToken> authLife = std::make_shared<Platform::LifeToken>();
    Services::Net::ServerClient* client = nullptr;
    Tolvix::Framework::Nodes::NodeBehaviour<>* parent =
        &root->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::FakeMoneyFlow flow;
};

TEST_F(ScreensLoopbackTest, TheMenuShowsTheServersOnlineCountPlusItsOffset) {
    auto& menu = Canvas::MenuCanvas::Build(*canvas);
    menu.SetContext(std::make_shared<const Canvas::MenuCanvas::Context>(
        auth.Handle(), Platform::RefOf(client), nullptr, nullptr, nullptr, &avatars,
        std::make_shared<const UI::Money::MoneyHeapWithText::Context>(std::make_shared<TestSupport::FakeSelfMoney>()),
        &flow, toasts.get(), nullptr, nullptr, nullptr));
    menu.AttachTo(parent, std::make_shared<const Canvas::AbstractCanvas::Context>());
    menu.Init();
    // The menu is activated only after the client has connected and the count has been requested
    // at least once, which separates a connection failure from a label that is never filled in.
    ASSERT_TRUE(Until([&] { return client->Connected() && Targeted("/OnlinePlayersCount") > 0; }));
    menu.Activate(nullptr);
    // The server reports 12 players and the label must read 388, so the offset added on the way is
    // 376.
    ASSERT_TRUE(Until([&] { return menu.Scene().onlineCount->text == "388"; }));
    EXPECT_FALSE(menu.LoginSuccess());
}

TEST_F(ScreensLoopbackTest, ASearchOpensTheServersGameFetchingEachOpponentOnce) {
    Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies enemies("session_enemies");
    TestSupport::FakeBotProvider bots;
    auto& search = Screens::Canvas::SearchPlayerCanvas::Build(*canvas);
    search.SetContext(std::make_shared<const Screens::Canvas::SearchPlayerCanvas::SearchContext>(
        &enemies, auth.Handle(), &avatars, Platform::RefOf(client), &bots, &flow));
    search.AttachTo(parent, std::make_shared<const Canvas::AbstractCanvas::Context>());
    search.Init();
    // Stays null until a request carries online game arguments. The cast yields null for other
    // argument types, so the wait below cannot end on a game against bots.
    std::shared_ptr<const Canvas::Args::OnlineGameStartedArgs> started;
    auto requests =
        search.ScreenRequested().Subscribe([&](Screens::ScreenType, const Canvas::AbstractCanvas::ArgsPtr& args) {
            started = std::dynamic_pointer_cast<const Canvas::Args::OnlineGameStartedArgs>(args);
            // The search is closed inside the request handler, so the screen has to cope with
            // being deactivated while it is still raising the event.
            search.Disactivate();
        });
    // The search sends its requests through the client as soon as it is activated, so both the
    // connection and the initialisation are awaited first.
    ASSERT_TRUE(Until([&] { return client->Connected() && client->IsInitialized(); }));
    search.Activate(std::make_shared<const Canvas::Args::GameCanvasArgs>(4, true, false, 100));
    ASSERT_TRUE(Until([&] { return started != nullptr; }));
    // A search for 4 players leaves 3 opponents once the player's own id 1 is taken out: Bob, Cid
    // and Dan, in that order.
    ASSERT_EQ(started->Players.size(), 3u);
    EXPECT_EQ(started->Players[0].Name().String(), "Bob");
    EXPECT_EQ(started->Players[2].Name().String(), "Dan");
    EXPECT_EQ(started->GameplayData->GameId, 77);
    // Covers the player's own id as well, which may be fetched once or not at all. A second
    // request for the same id, for instance one from the join and one from the game start, would
    // break the limit.
    for (int id = 1; id <= 4; ++id)
        EXPECT_LE(Targeted("/UserData/" + std::to_string(id)), 1) << id;
    // The loop above would also pass with no requests, so this line proves that an opponent's data
    // did come from the HTTP server.
    EXPECT_EQ(Targeted("/UserData/2"), 1);
    // The opponents handed to the game and those put into the store must be the same list in the
    // same order.
    EXPECT_EQ(enemies.Enemies(), started->Players);
}

} // namespace

// The rejoin of a running online game from the menu.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Features/OnStart/AutoStartGame.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/SearchArgs/StoredSearchArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/Net/FakeNetApi.h"

namespace {

using Features::OnStart::AutoStartGame;
using Platform::Tasks::CancellationTokenSource;

// Carries the canvas name as a type, because RecordingCanvas takes it as a template argument.
struct LobbyName {
    static constexpr std::string_view value = "Canvas.MultiplayerLobbyCanvas";
};

// Raises game snapshots on the fake net API and reads the resulting screen switches back from the
// fake switcher. Tests may change the current screen, the stored options and leftGame after
// Start(), since the feature consults them for each snapshot.
class AutoStartGameTest : public TestSupport::EngineFixture {
protected:
    AutoStartGameTest() {
        menu = &root->AddComponent<Canvas::MenuCanvas>();
        lobby = &root->AddComponent<TestSupport::RecordingCanvas<LobbyName>>();
        switcher.current = menu;
        // The stored enemy, id 8, is the one expected among the players of the opened game.
        enemies->Update({ZuzezNet::PlayerInfoData(8, "Соперник", 3, 900, 1, 2)});
    }
    void Start() {
        // The lambda reads leftGame when it is called, so a test can set it after the feature has
        // started.
        feature =
            std::make_shared<AutoStartGame>(&switcher, searchArgs, net.Handle(), enemies, [this] { return leftGame; });
        feature->Run(source.Token());
    }
    static INetApi::Snapshot Game(int id, bool ended = false) {
        auto data = std::make_shared<ZuzezCore::Data::GameplayData>();
        data->GameId = id;
        data->IsGameEnded = ended;
        return data;
    }
    // Gives null when the switch carried arguments of another type; at() throws if there was no
    // such switch.
    std::shared_ptr<const Canvas::Args::OnlineGameStartedArgs> Args(std::size_t i) const {
        return std::dynamic_pointer_cast<const Canvas::Args::OnlineGameStartedArgs>(switcher.switches.at(i).args);
    }
    // Builds the message by hand as the player id, two single bytes and the duration 30, then
    // parses it from offset 0 and raises it as if it had come from the server.
    void Timer(int player) {
        ZuzezNet::Bytes bytes = ZuzezNet::IntData(player).GetBytes();
        bytes.insert(bytes.end(), {1, 2});
        auto duration = ZuzezNet::IntData(30).GetBytes();
        bytes.insert(bytes.end(), duration.begin(), duration.end());
        std::int64_t offset = 0;
        net.StartTimerForPlayer().Raise(ZuzezNet::Data::StartTimerForPlayerData(bytes, offset));
    }

    TestSupport::FakeNetApi net;
    TestSupport::FakeScreenSwitcher switcher;
    std::shared_ptr<Screens::Canvas::MultiplayerSearch::Args::StoredSearchArgs> searchArgs =
        std::make_shared<Screens::Canvas::MultiplayerSearch::Args::StoredSearchArgs>();
    std::shared_ptr<Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies> enemies =
        std::make_shared<Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies>("session_enemies");
    // The root object owns both canvases; these pointers only let a test make one of them current.
    Canvas::MenuCanvas* menu = nullptr;
    Canvas::AbstractCanvas* lobby = nullptr;
    // Empty means that no game was left, so no snapshot is turned down for its id.
    std::optional<std::int32_t> leftGame;
    CancellationTokenSource source;
    std::shared_ptr<AutoStartGame> feature;
};

TEST_F(AutoStartGameTest, ASnapshotAtTheMenuOpensTheGameWithTheStoredOrDefaultOptions) {
    Start();
    auto first = Game(41);
    net.DrawGame().Raise(first);
    ASSERT_EQ(switcher.Names(), std::vector<std::string>{"GameplayCanvas"});
    auto args = Args(0);
    ASSERT_TRUE(args);
    // Compares pointers: the game screen gets the very snapshot that was raised, not a copy.
    EXPECT_EQ(args->GameplayData, first);
    // Nothing was stored, so the options fall back to both flags off and a bet of 100.
    EXPECT_FALSE(args->Transferability);
    EXPECT_FALSE(args->AttackOne);
    EXPECT_EQ(args->Bet, 100);
    ASSERT_EQ(args->Players.size(), 1u);
    EXPECT_EQ(static_cast<int>(args->Players[0].ID()), 8);
    ASSERT_TRUE(args->CachedTimerNetValue);
    Timer(8); // the cache buffers from its creation on
    EXPECT_EQ(args->CachedTimerNetValue->Value().size(), 1u);

    // Changed after Start(), so the second opening proves that the options are read for each
    // snapshot and not once at the start.
    searchArgs->Transferability().Set(true);
    searchArgs->Bet().Set(500);
    net.DrawGame().Raise(Game(42));
    ASSERT_EQ(switcher.switches.size(), 2u);
    EXPECT_TRUE(Args(1)->Transferability);
    EXPECT_EQ(Args(1)->Bet, 500);
}

TEST_F(AutoStartGameTest, NothingOpensAwayFromTheMenuOrForAnEndedGameOrTheGameJustLeft) {
    Start();
    // Each snapshot up to the check breaks one condition: another screen is current, no screen is
    // current, the game has ended, or its id equals the game just left.
    switcher.current = lobby;
    net.DrawGame().Raise(Game(41));
    switcher.current = nullptr;
    net.DrawGame().Raise(Game(41));
    switcher.current = menu;
    net.DrawGame().Raise(Game(41, true));
    leftGame = 41;
    net.DrawGame().Raise(Game(41));
    EXPECT_TRUE(switcher.switches.empty());
    // Id 43 differs from the left game 41, so it opens. It also shows that the refused snapshots
    // did not stop the feature from listening.
    net.DrawGame().Raise(Game(43));
    EXPECT_EQ(switcher.switches.size(), 1u);
}

TEST_F(AutoStartGameTest, EachRejoinDisposesThePreviousCacheAndTheTokenTheLast) {
    Start();
    net.DrawGame().Raise(Game(41));
    net.DrawGame().Raise(Game(42));
    auto first = Args(0)->CachedTimerNetValue, second = Args(1)->CachedTimerNetValue;
    Timer(8);
    // The timer came after the second rejoin, so an empty first cache means it was disposed and no
    // longer listens, while the second took the event.
    EXPECT_EQ(first->Value().size(), 0u);
    EXPECT_EQ(second->Value().size(), 1u);

    source.Cancel();
    // Gives the cancellation frames in which to take effect before the next timer is raised.
    StepFrames(2);
    Timer(8);
    // Still the one entry from before the cancellation: the last cache is disposed by the token,
    // as no further rejoin will do it.
    EXPECT_EQ(second->Value().size(), 1u);
    net.DrawGame().Raise(Game(44)); // no longer listened to
    EXPECT_EQ(switcher.switches.size(), 2u);
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

} // namespace

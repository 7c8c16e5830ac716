// The whole app online, as a player goes through it: the real scene and root, the real server client on a
// real loopback socket to a small game server, the HTTP API on loopback HTTP, a headless engine on the
// virtual clock. Start, guest login, the daily offer, the search, the game, a lost connection and the
// rejoin, the win, the end popup and the menu. Input goes through the pointer, as clicks and a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "App/Scene/GameScene.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Platform/Net/WebSocketClient.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasRenderer.h"
#include "Scripts/Root/ZuzezRootNode.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/OnlineGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "TestSupport/Net/OnlineGameServer.h"
#include "TestSupport/UiFixture.h"

namespace {

using TestSupport::Net::OnlineGameServer;

// Counts the avatar downloads begun and ended: game time must not run on while one is on the wire, or the
// virtual clock (far faster than the loopback) would time it out.
class AvatarDownloads final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view line) override {
        if (line.rfind("Avatar WWW request for ", 0) == 0) ++begun;
        if (line.rfind("Avatar loadResult is ", 0) == 0) ++ended;
    }
    bool Settled() const { return begun == ended; }

private:
    int begun = 0, ended = 0;
};

class OnlineEndToEndTest : public TestSupport::UiFixture {
protected:
    OnlineEndToEndTest() {
        Platform::Debug::AddSink(downloads);
        auto& settings = Platform::Storage::Settings::Instance();
        settings.SetString("GameServerIp", server.Url());
        settings.SetString("HttpApiIp", server.HttpApiUrl());
        settings.SetString("AvatarServerIp", server.HttpApiUrl() + "missing/avatar");
        App::BuildGameScene(Engine().GetScene());
        StepFrames(1);
        auto& scene = Engine().GetScene();
        switcher = scene.FindComponent<Screens::ScreenSwitcher>(true);
        auth = scene.FindComponent<Services::Net::Auths::Auth>(true);
        screen = scene.FindComponent<Canvas::GameplayCanvas>(true);
    }

    ~OnlineEndToEndTest() override {
        engine.reset();
        Platform::Debug::RemoveSink(downloads);
    }

    // Steps frames until the condition holds, for at most 20 s of the wall clock: the loopback peers answer
    // on their own threads, so the wait is for them, not for game time. The frames are a millisecond long,
    // so game time crawls meanwhile and no time-out of the game runs out while a peer is still answering.
    bool Until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            StepFrames(1, 0.001);
            std::this_thread::yield();
        }
        return true;
    }
    // `seconds` of game time, frame by frame, each frame once no avatar download is on the wire.
    bool Play(double seconds) {
        const double end = Engine().RealTime() + seconds - 1e-9;
        while (Engine().RealTime() < end) {
            if (!Until([this] { return downloads->Settled(); })) return false;
            StepFrames(1);
        }
        return true;
    }
    template <class T>
    bool Current() const {
        return dynamic_cast<T*>(switcher->CurrentScreen()) != nullptr;
    }
    template <class T>
    std::function<bool()> Shows() {
        return [this] { return Current<T>(); };
    }
    int Received(int code) const {
        const auto codes = server.ReceivedCodes();
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }
    // The button of that name under `under`, if a click at its centre reaches it (on the screen, and nothing
    // covers it there).
    Platform::UI::Button* Reachable(Platform::SceneObject& under, const std::string& name) {
        for (auto* button : under.GetComponentsInChildren<Platform::UI::Button>()) {
            if (button->GameObject().Name() != name || !button->IsInteractable()) continue;
            const auto at = button->GameObject().WorldPosition();
            if (at.x < 0 || at.y < 0 || at.x > 1920 || at.y > 1080) continue; // off the screen
            auto* hit = Platform::UI::CanvasRenderer::Raycast(at);
            for (auto* o = hit ? &hit->GameObject() : nullptr; o; o = o->Parent())
                if (o == &button->GameObject()) return button;
        }
        return nullptr;
    }
    // A click where the player sees the button.
    ::testing::AssertionResult Press(Platform::SceneObject& under, const std::string& name) {
        auto* button = Reachable(under, name);
        if (!button) return ::testing::AssertionFailure() << "no button " << name << " to click";
        Click(button->GameObject().WorldPosition());
        return ::testing::AssertionSuccess();
    }
    // The interstitial the menu shows after a game, closed by its own button.
    ::testing::AssertionResult CloseTheAd() {
        Platform::SceneObject* ad = nullptr;
        if (!Until([&] {
                for (auto* o : Engine().GetScene().Roots())
                    if (o->Name().rfind("PlaceholderAd", 0) == 0) ad = o;
                return ad != nullptr;
            }))
            return ::testing::AssertionFailure() << "no interstitial";
        auto pressed = Press(*ad, "Close");
        StepFrames(2);
        return pressed;
    }
    int Count(const std::string& line) const {
        const auto lines = log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    Platform::SceneObject& ScreenObject() { return switcher->CurrentScreen()->GameObject(); }

    // The start: the menu at once, then the guest login over the socket.
    void LogIn() {
        ASSERT_TRUE(Current<Canvas::MenuCanvas>());
        ASSERT_TRUE(Until([&] { return auth->LastResult() == ZuzezNet::LoginResult::Success; }));
        EXPECT_EQ(auth->PlayerInfo().Name().String(), OnlineGameServer::PlayerName);
        EXPECT_EQ(Received(11), 1); // a new install asks for a guest token
    }
    // The daily offer asks once, 4 s after the start; nothing to claim today, so no popup.
    void DailyOfferAsksOnce() {
        ASSERT_TRUE(Play(4));
        ASSERT_TRUE(Until([&] { return Received(62) == 1; }));
        ASSERT_TRUE(Play(0.5));
        auto* daily = Engine().GetScene().FindComponent<Features::UI::Popups::RewardDaily::DailyRewardsPopup>(true);
        EXPECT_FALSE(daily->Shown());
    }
    // The online lobby, its search button, seated with the opponent, the game opens.
    void SearchAndOpenTheGame() {
        ASSERT_TRUE(Press(ScreenObject(), "Multiplayer"));
        ASSERT_TRUE(Until(Shows<Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas>()));
        ASSERT_TRUE(Play(0.5));
        ASSERT_TRUE(Press(ScreenObject(), "SearchGame"));
        ASSERT_TRUE(Until(Shows<Screens::Canvas::SearchPlayerCanvas>()));
        ASSERT_TRUE(Until(Shows<Canvas::GameplayCanvas>()));
        ASSERT_NE(dynamic_cast<Gameplay::GameplayAdapter::OnlineGameplayStateAdapter*>(screen->GameplayStateAdapter()),
                  nullptr);
        EXPECT_EQ(Count("Start timer to Гость 501 at minute 12 and seconds 30 for 30 seconds"), 1); // the early one
        ASSERT_TRUE(Play(3)); // the first deal's trump show holds the table still
    }
    // The server is back after a lost connection: the client logs in again, and the running game it sends
    // then is not opened over the no-connection screen; back at the menu, the next snapshot rejoins it.
    void RejoinFromTheNoConnectionScreen() {
        ASSERT_TRUE(Until([&] { return Received(10) == 2; }));
        ASSERT_TRUE(Play(1));
        EXPECT_TRUE(Current<Screens::Canvas::NoInternetConnectionCanvas>());
        EXPECT_EQ(Received(1), 0); // the lost game is not left
        EXPECT_TRUE(server.GameRunning());

        ASSERT_TRUE(Press(ScreenObject(), "GoBack"));
        ASSERT_TRUE(Until(Shows<Canvas::MenuCanvas>()));
        ASSERT_TRUE(CloseTheAd());
        server.SendGame();
        ASSERT_TRUE(Until(Shows<Canvas::GameplayCanvas>()));
        ASSERT_NE(screen->GameplayStateAdapter(), nullptr);
        // The opponent comes from the stored session, as the search found him.
        EXPECT_EQ(screen->GameplayStateAdapter()->PlayerView(OnlineGameServer::EnemyId).PlayerData().Level().Int(), 3);
        ASSERT_TRUE(Play(3));
    }
    // My last card, dragged from the hand to the field: the win, the end popup, the menu.
    void WinWithTheLastCard() {
        auto* table = screen->GameTableContent();
        ASSERT_NE(table, nullptr);
        auto* holder = table->MePlayer().cardHolder;
        ASSERT_NE(holder, nullptr);
        const auto cards = holder->PeekAllCards();
        ASSERT_EQ(cards.size(), 1u);
        ASSERT_FALSE(table->FightTableView().Slots().empty());
        Drag(cards[0]->GameObject().WorldPosition(), table->FightTableView().Slots()[0].Position(), 8);
        ASSERT_TRUE(Until([&] { return Received(40) == 1; }));
        const auto received = server.Received();
        const auto attack = *std::find_if(received.begin(), received.end(),
                                          [](const auto& frame) { return OnlineGameServer::CodeOf(frame) == 40; });
        EXPECT_EQ(attack[2], OnlineGameServer::WinningSuit);
        EXPECT_EQ(attack[3], OnlineGameServer::WinningRank);
        auto& end = table->PopupEndGame();
        ASSERT_TRUE(Until([&] { return Reachable(end.GameObject(), "BackMenu") != nullptr; }));
        EXPECT_EQ(Count("Player win: 501 with sum 180"), 1);
        const auto sentBefore = server.ReceivedCodes().size();
        ASSERT_TRUE(Press(end.GameObject(), "BackMenu"));
        ASSERT_TRUE(Until(Shows<Canvas::MenuCanvas>()));
        ASSERT_TRUE(Until([&] { return server.ReceivedCodes().size() >= sentBefore + 2; }));
        const auto codes = server.ReceivedCodes();
        const auto leaving = codes.begin() + static_cast<std::ptrdiff_t>(sentBefore);
        EXPECT_EQ(std::vector<int>(leaving, leaving + 2), (std::vector<int>{1, 29})); // LeaveGame, CancelRequestGame
        EXPECT_TRUE(CloseTheAd());
        EXPECT_FALSE(server.GameRunning());
        // The only errors are the socket's, from the lost connection, and the drawing loop's stop at the game's
        // end.
        const std::string socketError = "WebSocket " + server.Url() + ": ";
        for (const auto& e : log.Lines(Platform::LogLevel::Error))
            if (e.rfind(socketError, 0) != 0 && e != "System.Exception: Finished") ADD_FAILURE() << e;
    }

    std::shared_ptr<AvatarDownloads> downloads = std::make_shared<AvatarDownloads>();
    OnlineGameServer server;
    Screens::ScreenSwitcher* switcher = nullptr;
    Services::Net::Auths::Auth* auth = nullptr;
    Canvas::GameplayCanvas* screen = nullptr;
};

TEST_F(OnlineEndToEndTest, AGuestPlaysAnOnlineGameThroughALostConnectionToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(LogIn());

    ASSERT_NO_FATAL_FAILURE(DailyOfferAsksOnce());
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());

    // The connection drops: the no-connection screen until the server is back.
    server.Stop();
    ASSERT_TRUE(Until(Shows<Screens::Canvas::NoInternetConnectionCanvas>()));
    EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
    server.Resume();
    ASSERT_NO_FATAL_FAILURE(RejoinFromTheNoConnectionScreen());
    ASSERT_NO_FATAL_FAILURE(WinWithTheLastCard());
}

TEST_F(OnlineEndToEndTest, AGameServerThatFallsSilentMidGameIsLostAfterTwelveSecondsAndTheGameRejoined) {
    // The keep-alive's seconds pass only while the server is silent, frame by frame.
    auto clock = std::make_shared<double>(0);
    Platform::Net::WebSocketClient::SetKeepAliveClock([clock] { return *clock; });
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(DailyOfferAsksOnce()); // answered before the silence, so no request of it times out
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());

    // Silent with the socket open: not a byte, not even a pong. The table waits up to 12 s, then the
    // connection counts as lost (a frame more or two for bytes on the way at the freeze).
    server.Freeze();
    int frame = 0;
    auto tick = [&] {
        *clock = frame / 60.0;
        return Play(Frame);
    };
    for (; frame < 12 * 60 - 6; ++frame) {
        ASSERT_TRUE(tick());
        ASSERT_TRUE(Current<Canvas::GameplayCanvas>()) << *clock;
    }
    for (; frame <= 12 * 60 + 6; ++frame)
        ASSERT_TRUE(tick());
    ASSERT_TRUE(Until(Shows<Screens::Canvas::NoInternetConnectionCanvas>()));
    EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
    EXPECT_EQ(Count("WebSocket " + server.Url() + ": no answer from the server for 12 seconds"), 1);

    server.Thaw();
    ASSERT_NO_FATAL_FAILURE(RejoinFromTheNoConnectionScreen());
    ASSERT_NO_FATAL_FAILURE(WinWithTheLastCard());
}

} // namespace

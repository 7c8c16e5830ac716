// The whole app online, as a player goes through it: the real scene and root, the real server client on a
// real loopback socket to a small game server, the HTTP API on loopback HTTP, a headless engine on the
// virtual clock. Start, guest login, the daily offer, the search, the game, a lost connection and the
// rejoin, the win, the end popup and the menu. Input goes through the pointer, as clicks and a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Scene/GameScene.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Platform/Net/WebSocketClient.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasRenderer.h"
#include "Platform/UI/Text.h"
#include "Scripts/Root/ZuzezRootNode.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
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
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "TestSupport/Net/OnlineGameServer.h"
#include "TestSupport/UiFixture.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/StringData.h"

namespace {

using TestSupport::Net::OnlineGameServer;

// Counts the avatar downloads begun and ended: game time must not run on while one is on the wire, or the
// virtual clock (far faster than the loopback) would time it out. Counts the server's messages handled too.
class AvatarDownloads final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view line) override {
        if (line.rfind("Avatar WWW request for ", 0) == 0) ++begun;
        if (line.rfind("Avatar loadResult is ", 0) == 0) ++ended;
        if (line.rfind("ServerClient, Response ", 0) == 0) ++messages;
        if (line == "ServerClient, Response DrawGame") ++snapshots;
    }
    bool Settled() const { return begun == ended; }
    int Messages() const { return messages; }
    int Snapshots() const { return snapshots; }

private:
    std::atomic<int> begun = 0, ended = 0, messages = 0, snapshots = 0;
};

using Json = nlohmann::ordered_json;

OnlineGameServer::Bytes DrawGame(const std::string& snapshot) {
    return ZuzezNet::Message(49, ZuzezNet::StringData(snapshot).GetBytes()).GetBytes();
}

ZuzezCore::Data::GameplayData Parsed(const std::string& snapshot) {
    using namespace Services::Net::Parsing;
    return JsonReader::Deserialize<GameplayDataJsonResponse>(snapshot).ToData();
}

class OnlineEndToEndTest : public TestSupport::UiFixture {
protected:
    // `beforeStart` runs on the stored settings and the server before the app starts.
    explicit OnlineEndToEndTest(const std::function<void(OnlineGameServer&)>& beforeStart = {}) {
        Platform::Debug::AddSink(downloads);
        auto& settings = Platform::Storage::Settings::Instance();
        settings.SetString("GameServerIp", server.Url());
        settings.SetString("HttpApiIp", server.HttpApiUrl());
        settings.SetString("AvatarServerIp", server.HttpApiUrl() + "missing/avatar");
        if (beforeStart) beforeStart(server);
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
        // The only errors are the socket's, from the lost connection; the drawing loop's stop at the game's end
        // is no error.
        const std::string socketError = "WebSocket " + server.Url() + ": ";
        for (const auto& e : log.Lines(Platform::LogLevel::Error))
            if (e.rfind(socketError, 0) != 0) ADD_FAILURE() << e;
    }

    // The running game as the table shows it: the ace of spades in my hand, for the adapter has drawn it.
    Gameplay::Cards::ViewCard* MyAce() {
        auto* table = screen->GameTableContent();
        auto* holder = table ? table->MePlayer().cardHolder : nullptr;
        if (!holder) return nullptr;
        const ZuzezCore::CardData ace(static_cast<ZuzezCore::Suit>(OnlineGameServer::WinningSuit),
                                      static_cast<ZuzezCore::Rank>(OnlineGameServer::WinningRank));
        for (auto* card : holder->PeekAllCards())
            if (card->ShownCard() == ace) return card;
        return nullptr;
    }
    bool DrawsTheRunningGame() {
        static const auto running = Parsed(OnlineGameServer::Snapshot(false));
        auto* adapter = screen->GameplayStateAdapter();
        return adapter && adapter->ActualData() == running && MyAce();
    }
    // My ace, dragged from the hand to the field: the win and the end popup, its way back to the menu in reach.
    ::testing::AssertionResult WinTheGame() {
        auto* ace = MyAce();
        auto* table = screen->GameTableContent();
        if (!ace || table->FightTableView().Slots().empty()) return ::testing::AssertionFailure() << "no ace to play";
        const int attacks = Received(40);
        Drag(ace->GameObject().WorldPosition(), table->FightTableView().Slots()[0].Position(), 8);
        if (!Until([&] { return Received(40) == attacks + 1; })) return ::testing::AssertionFailure() << "no attack";
        if (!Until([&] { return Reachable(table->PopupEndGame().GameObject(), "BackMenu") != nullptr; }))
            return ::testing::AssertionFailure() << "no end popup";
        return ::testing::AssertionSuccess();
    }
    // From the end popup back to the menu, its interstitial closed.
    ::testing::AssertionResult BackToTheMenu() {
        if (!Press(screen->GameTableContent()->PopupEndGame().GameObject(), "BackMenu"))
            return ::testing::AssertionFailure() << "no way back";
        if (!Until(Shows<Canvas::MenuCanvas>())) return ::testing::AssertionFailure() << "no menu";
        return CloseTheAd();
    }
    // Sends a snapshot and steps until the client has handled it (other messages may come between), then one
    // drawing pass.
    bool Deliver(OnlineGameServer::Bytes snapshot) {
        const int handled = downloads->Snapshots();
        server.Send(std::move(snapshot));
        if (!Until([&] { return downloads->Snapshots() > handled; })) return false;
        StepFrames(1, 0.1);
        return true;
    }
    int Errors(const std::string& part) const {
        const auto lines = log.Lines(Platform::LogLevel::Error);
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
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

    // Silent with the socket open: not a byte, not even a pong. Bytes already on their way when it froze
    // still come in before the silence is timed. The table waits up to 12 s, then the connection counts as
    // lost.
    server.Freeze();
    const auto landed = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    ASSERT_TRUE(Until([&] { return std::chrono::steady_clock::now() > landed; }));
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

// Snapshots of my game that the table cannot draw, each between two real ones: each is refused whole with
// one error, the table keeps drawing the running game, and I win it with my ace.
TEST_F(OnlineEndToEndTest, EachSnapshotThatCannotDescribeMyGameIsRefusedAndTheGamePlaysOnToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());
    struct Kind {
        const char* name;
        std::function<void(Json&)> change;
    };
    auto me = [](Json& s) -> Json& { return s["Players"]["All"][0]; };
    const std::vector<Kind> kinds = {
        {"of another game", [](Json& s) { s["GameId"] = OnlineGameServer::GameId + 1; }},
        {"without my seat",
         [&](Json& s) {
             me(s)["PlayerId"] = {{"Id", 503}, {"Name", "Чужой"}};
         }},
        {"with an opponent's card also in my hand",
         [&](Json& s) { me(s)["Cards"].push_back(s["Players"]["All"][1]["Cards"][0]); }},
        {"with a suit out of range", [&](Json& s) { me(s)["Cards"][0]["Suit"] = 7; }},
        {"with a rank out of range", [](Json& s) { s["Players"]["All"][1]["Cards"][1]["Rank"] = 12; }},
        {"with a trump out of range", [](Json& s) { s["DeckData"]["Trump"] = 9; }},
        {"with 40 cards in my hand",
         [&](Json& s) {
             for (int i = 0; i < 39; ++i)
                 me(s)["Cards"].push_back({{"Suit", i / 9 % 4}, {"Rank", i % 9}});
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto snapshot = Json::parse(OnlineGameServer::Snapshot(false));
        kind.change(snapshot);
        const int refused = Errors("Snapshot refused");
        ASSERT_TRUE(Deliver(DrawGame(snapshot.dump())));
        EXPECT_EQ(Errors("Snapshot refused"), refused + 1);
        EXPECT_EQ(Errors("Error on message"), refused + 1);
        EXPECT_TRUE(DrawsTheRunningGame()) << "the one before stays";
        ASSERT_TRUE(Deliver(DrawGame(OnlineGameServer::Snapshot(false))));
        EXPECT_TRUE(DrawsTheRunningGame());
    }
    ASSERT_TRUE(WinTheGame());
    EXPECT_TRUE(BackToTheMenu());
}

// The opponent left, and the game ends with nobody won: its end shows, with me, who stayed, as its winner.
TEST_F(OnlineEndToEndTest, AGameThatEndsWithoutAWinnerShowsItsEnd) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());
    auto snapshot = Json::parse(OnlineGameServer::Snapshot(false));
    snapshot["Players"]["All"][1]["PlayerState"] = 2; // disconnected
    snapshot["IsGameEnded"] = true;
    ASSERT_TRUE(Deliver(DrawGame(snapshot.dump())));
    auto& end = screen->GameTableContent()->PopupEndGame();
    ASSERT_TRUE(Until([&] { return Reachable(end.GameObject(), "BackMenu") != nullptr; }));
    std::vector<std::string> names;
    for (auto* text : end.GameObject().GetComponentsInChildren<Platform::UI::Text>())
        names.push_back(text->text);
    EXPECT_NE(std::find(names.begin(), names.end(), OnlineGameServer::PlayerName), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), OnlineGameServer::EnemyName), names.end());
    EXPECT_EQ(Errors("Winner not found"), 0);
    EXPECT_TRUE(BackToTheMenu());
}

// One value of the real snapshot changed (an id, a card, a state, the trump, the game's id), and the real one
// after it: the table draws the real one every time, and the game goes on to my win.
TEST_F(OnlineEndToEndTest, AThousandValueMutatedSnapshotsEachFollowedByTheRealOneFreezeNoTable) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());
    const auto real = Json::parse(OnlineGameServer::Snapshot(false));
    // Every number but my own state (a popup of mine would cover the table at the end).
    std::vector<Json::json_pointer> values;
    const std::function<void(const Json&, const Json::json_pointer&)> walk = [&](const Json& j,
                                                                                 const Json::json_pointer& at) {
        if (j.is_number_integer() && at.to_string() != "/Players/All/0/PlayerState") values.push_back(at);
        if (j.is_object())
            for (const auto& [key, value] : j.items())
                walk(value, at / key);
        if (j.is_array())
            for (std::size_t i = 0; i < j.size(); ++i)
                walk(j[i], at / i);
    };
    walk(real, Json::json_pointer());
    const std::int64_t choices[] = {-1, 0,  1,   2,   3,   4,   5,   6,   7,   8,         9,
                                    12, 36, 255, 500, 501, 502, 503, 899, 901, 2147483647};
    std::mt19937 random(20261228);
    int frozen = 0;
    std::vector<std::string> firstFrozen;
    for (int i = 0; i < 1000; ++i) {
        auto mutated = real;
        const auto& at = values[random() % values.size()];
        mutated[at] = choices[random() % std::size(choices)];
        ASSERT_TRUE(Deliver(DrawGame(mutated.dump())));
        ASSERT_TRUE(Deliver(DrawGame(real.dump())));
        if (DrawsTheRunningGame()) continue;
        ++frozen;
        if (firstFrozen.size() < 5) firstFrozen.push_back(at.to_string() + " = " + mutated[at].dump());
    }
    EXPECT_EQ(frozen, 0) << ::testing::PrintToString(firstFrozen);
    ASSERT_TRUE(WinTheGame());
    EXPECT_TRUE(BackToTheMenu());
}

// Frames of the running game with bytes flipped, cut short or grown: after the batch the table follows the
// running game to its end popup.
TEST_F(OnlineEndToEndTest, TwentyThousandMutatedFramesLeaveTheGameFollowingTheRunningOneToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());
    auto frame = [](std::uint16_t code, std::initializer_list<std::uint8_t> payload) {
        return ZuzezNet::Message(code, OnlineGameServer::Bytes(payload)).GetBytes();
    };
    // The game's own messages: the snapshot, a turn timer and its stop, a phrase, the bets, a lobby change.
    const std::vector<OnlineGameServer::Bytes> originals = {
        DrawGame(OnlineGameServer::Snapshot(false)),
        frame(80, {245, 1, 0, 0, 12, 30, 30, 0, 0, 0}),
        frame(81, {245, 1, 0, 0}),
        frame(60, {151, 246, 1, 0, 0}),
        ZuzezNet::Message(121, ZuzezNet::StringData("[100, 500, 1000]").GetBytes()).GetBytes(),
        frame(20, {246, 1, 0, 0}),
    };
    std::mt19937 random(20261228);
    const int total = 20000, batch = 500;
    for (int sent = 0; sent < total;) {
        const int handled = downloads->Messages();
        for (int i = 0; i < batch; ++i, ++sent) {
            auto bytes = originals[random() % originals.size()];
            // The code stays: what is mutated is what each listener reads.
            switch (random() % 4) {
            case 3: { // a digit for another: the snapshot's JSON stays JSON, with one value changed
                std::vector<std::size_t> digits;
                for (std::size_t at = 2; at < bytes.size(); ++at)
                    if (bytes[at] >= '0' && bytes[at] <= '9') digits.push_back(at);
                if (!digits.empty()) bytes[digits[random() % digits.size()]] = '0' + random() % 10;
                break;
            }
            case 0:
                for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
                    bytes[2 + random() % (bytes.size() - 2)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                bytes.resize(2 + random() % (bytes.size() - 1));
                break;
            default:
                for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n)
                    bytes.push_back(static_cast<std::uint8_t>(random()));
            }
            server.Send(std::move(bytes));
        }
        ASSERT_TRUE(Until([&] { return downloads->Messages() >= handled + batch; }));
        StepFrames(1, 0.1);
        EXPECT_EQ(screen->GameplayStateAdapter()->ReadonlyTable()->Snapshot()->GameId, OnlineGameServer::GameId)
            << "after " << sent << " frames";
    }
    // The batch has been handled once a marked real snapshot, sent after it, is the table's.
    auto marked = Json::parse(OnlineGameServer::Snapshot(false));
    marked["RoundData"]["Index"] = 11;
    server.Send(DrawGame(marked.dump()));
    const auto& source = *screen->GameplayStateAdapter()->ReadonlyTable();
    ASSERT_TRUE(Until([&] { return source.Snapshot()->RoundData.Index == 11; }));
    ASSERT_TRUE(Deliver(DrawGame(OnlineGameServer::Snapshot(false))));
    EXPECT_TRUE(DrawsTheRunningGame());
    ASSERT_TRUE(Deliver(DrawGame(OnlineGameServer::Snapshot(true))));
    EXPECT_TRUE(Until(
        [&] { return Reachable(screen->GameTableContent()->PopupEndGame().GameObject(), "BackMenu") != nullptr; }));
}

// The server restarted into another game, against an opponent the stored session does not know: the rejoin
// seats the players its snapshot names, and the game is played to its end.
TEST_F(OnlineEndToEndTest, AServerRestartedIntoAnotherGameIsSeatedFromItsSnapshot) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(SearchAndOpenTheGame());
    server.Stop();
    ASSERT_TRUE(Until(Shows<Screens::Canvas::NoInternetConnectionCanvas>()));
    server.RunGame(OnlineGameServer::GameId + 1, 503, "Новичок");
    server.Resume();
    ASSERT_TRUE(Until([&] { return Received(10) == 2; }));
    ASSERT_TRUE(Press(ScreenObject(), "GoBack"));
    ASSERT_TRUE(Until(Shows<Canvas::MenuCanvas>()));
    ASSERT_TRUE(CloseTheAd());
    server.SendGame();
    ASSERT_TRUE(Until(Shows<Canvas::GameplayCanvas>()));
    auto* adapter = screen->GameplayStateAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->PlayerView(503).PlayerData().Name().String(), "Новичок");
    EXPECT_EQ(adapter->PlayerView(503).PlayerData().Level().Int(), 0) << "nothing is known of him";
    ASSERT_TRUE(Play(3));
    ASSERT_TRUE(WinTheGame());
    EXPECT_TRUE(BackToTheMenu());
    EXPECT_EQ(Errors("is null"), 0);
}

// The app starts again with its stored opponents damaged, and the login brings the running game back.
class OnlineRestartTest : public OnlineEndToEndTest {
protected:
    OnlineRestartTest()
        : OnlineEndToEndTest([](OnlineGameServer& server) {
              Platform::Storage::Settings::Instance().SetString("session_enemies", R"([{"ID": 502, "Name": )");
              server.RunGame(OnlineGameServer::GameId, OnlineGameServer::EnemyId, OnlineGameServer::EnemyName);
          }) {}
};

TEST_F(OnlineRestartTest, DamagedStoredOpponentsReadAsNoneWithOneWarningAndTheGameIsSeatedFromItsSnapshot) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_TRUE(Until(Shows<Canvas::GameplayCanvas>()));
    auto* adapter = screen->GameplayStateAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->PlayerView(OnlineGameServer::EnemyId).PlayerData().Name().String(), OnlineGameServer::EnemyName);
    const auto warnings = log.Lines(Platform::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("session_enemies") != std::string::npos; }),
              1);
    ASSERT_TRUE(Play(3));
    ASSERT_TRUE(WinTheGame());
    EXPECT_TRUE(BackToTheMenu());
}

} // namespace

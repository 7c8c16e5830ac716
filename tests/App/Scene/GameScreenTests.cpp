// The game screen in the whole scene: a game against bots opened from the lobby and online games mirrored
// from the server over a scripted socket, frame by frame; every way out with the frames it sends; two games
// in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Core/Application.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "SceneFixture.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Miscs/ForceQuitButton.h"
#include "Scripts/Miscs/SpeedItUpButton.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/OnlineGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/GameEndResult.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/GameSession/DisconnectedNotifyPopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "Scripts/UI/Popups/RateUsPopup.h"
#include "TestSupport/ScriptedTablePlayer.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"

namespace {

using Gameplay::GameplayAdapter::OnlineGameplayStateAdapter;
using Gameplay::ViewLogic::GameplayViews::GameEndResult;
using ZuzezNet::Bytes;

// Three seats: me (501, attacking with the ace of spades), Вася (502, defending), Оля (503). With a loser
// the game has ended: the two others have won, in seat order.
// With `meOut` I (501) have won while the other two play on.
std::string Snapshot(int gameId, int loser = 0, bool meOut = false) {
    const bool ended = loser != 0;
    const std::pair<int, std::string> people[] = {{501, "Гость 501"}, {502, "Вася"}, {503, "Оля"}};
    auto id = [](int i, const std::string& name) {
        return R"({"Id": )" + std::to_string(i) + R"(, "Name": ")" + name + R"("})";
    };
    std::string slots;
    for (int i = 0; i < 6; ++i)
        slots += std::string(i ? ", " : "") + R"({"AttackerCard": null, "DefenderCard": null})";
    std::string all, winners;
    for (const auto& [number, name] : people) {
        const bool won = (ended && number != loser) || (meOut && number == 501);
        // Each card lies in one place only: the opponents' hands differ.
        const std::string low = std::to_string(2 * (number - 502)), high = std::to_string(2 * (number - 502) + 1);
        const std::string cards = won ? "[]"
                                  : number == 501
                                      ? R"([{"Suit": 3, "Rank": 8}])"
                                      : R"([{"Suit": 0, "Rank": )" + low + R"(}, {"Suit": 0, "Rank": )" + high + "}]";
        const std::string seat = R"({"PlayerId": )" + id(number, name) + R"(, "Cards": )" + cards +
                                 R"(, "PlayerState": )" + (won ? "1" : "0") + "}";
        all += (all.empty() ? "" : ", ") + seat;
        if (won) winners += (winners.empty() ? "" : ", ") + seat;
    }
    return R"({"GameId": )" + std::to_string(gameId) + R"(,
  "DeckData": {"Trump": 2, "HiddenCards": [{"Suit": 1, "Rank": 2}], "CurrentTrumpCard": {"Suit": 2, "Rank": 3}},
  "RoundData": {"Index": 3, "Players": {"MainAttacker": )" +
           id(501, "Гость 501") + R"(, "SupplyAttackers": [], "Defender": )" + id(502, "Вася") +
           R"(, "PassedPlayers": []},
    "FieldData": {"SlotDatas": [)" +
           slots + R"(]}, "OutStackCards": []},
  "Players": {"All": [)" +
           all + R"(], "OrderedWinners": [)" + winners + R"(]},
  "OutStackedCards": [], "NextRoundReady": false, "IsGameEnded": )" +
           (ended ? "true" : "false") + "}";
}

class GameScreenTest : public AppTests::SceneFixture {
protected:
    GameScreenTest() {
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() =
            std::make_shared<Platform::Services::RecordingAttributionSdk>();
        const char* names[] = {"Вася", "Оля"};
        for (int i = 0; i < 2; ++i)
            http->bodies["http://127.0.0.1:8766/UserData/" + std::to_string(502 + i)] =
                "{\"id\": " + std::to_string(502 + i) + ", \"name\": \"" + names[i] +
                "\", \"Level\": 3, \"Money\": 500, \"WinGames\": 1, \"PlayedGames\": 2}";
        Build();
        StepFrames(2);
        socket->Open();
        StepFrames(1);
        // A new install's guest login.
        Push(25, Join(ZuzezNet::IntData(501).GetBytes(), ZuzezNet::StringData("tok").GetBytes()));
        StepFrames(1);
        Push(30, ZuzezNet::PlayerInfoData(501, "Гость 501", 4, 2500, 3, 9).GetBytes());
        StepFrames(2);
        auto& scene = Engine().GetScene();
        switcher = scene.FindComponent<Screens::ScreenSwitcher>(true);
        screen = scene.FindComponent<Canvas::GameplayCanvas>(true);
        serverClient = scene.FindComponent<Services::Net::ServerClient>(true);
    }

    static Bytes Join(Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    void Push(std::uint16_t code, const Bytes& payload = {}) {
        socket->Push(ZuzezNet::Message(code, payload).GetBytes());
    }
    void Timer(int player, std::uint8_t minute = 12, std::uint8_t second = 30, int duration = 30) {
        Push(80, Join(Join(ZuzezNet::IntData(player).GetBytes(), Bytes{minute, second}),
                      ZuzezNet::IntData(duration).GetBytes()));
    }
    static std::shared_ptr<const ZuzezCore::Data::GameplayData> Data(const std::string& json) {
        namespace P = Services::Net::Parsing;
        return std::make_shared<const ZuzezCore::Data::GameplayData>(
            P::JsonReader::Deserialize<P::GameplayDataJsonResponse>(json).ToData());
    }
    std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> NewCache() {
        return std::make_shared<Gameplay::GameplayAdapter::CachedTimerNetValue>(*serverClient);
    }
    // An online game against Вася and Оля, as the search opens it.
    void OpenOnline(int gameId, std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> cache,
                    const std::string& first = {}, bool transferability = false, bool attackOne = false) {
        std::vector<ZuzezNet::PlayerInfoData> enemies{ZuzezNet::PlayerInfoData(502, "Вася", 3, 900, 1, 2),
                                                      ZuzezNet::PlayerInfoData(503, "Оля", 5, 700, 4, 9)};
        switcher->Switch<Canvas::GameplayCanvas>(std::make_shared<const Canvas::Args::OnlineGameStartedArgs>(
            Data(first.empty() ? Snapshot(gameId) : first), enemies, transferability, attackOne, 100,
            std::move(cache)));
    }
    // The client codes sent from `from` on.
    std::vector<int> SentCodes(std::size_t from) const {
        std::vector<int> codes;
        for (std::size_t i = from; i < socket->sent.size(); ++i)
            codes.push_back(socket->sent[i][0] | socket->sent[i][1] << 8);
        return codes;
    }
    int Count(const std::string& line) const {
        const auto lines = log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    template <class T>
    bool Current() const {
        return dynamic_cast<T*>(switcher->CurrentScreen()) != nullptr;
    }
    void BackKey() {
        backend->Key(Platform::KeyCode::Escape, true);
        StepFrames(1);
        backend->Key(Platform::KeyCode::Escape, false);
        StepFrames(1);
    }
    Miscs::ForceQuitButton& ForceQuit() {
        return *screen->GameTableContent()->GameObject().GetComponentInChildren<Miscs::ForceQuitButton>(true);
    }
    DialogWindow::DialogExit& ExitDialog() {
        return *screen->GameTableContent()->GameObject().GetComponentInChildren<DialogWindow::DialogExit>(true);
    }
    Platform::UI::Button& ButtonNamed(Platform::SceneObject& under, const std::string& name) {
        for (auto* button : under.GetComponentsInChildren<Platform::UI::Button>(true))
            if (button->GameObject().Name() == name) return *button;
        throw std::runtime_error("no button " + name);
    }

    // The analytics events of one name, in order.
    std::vector<Platform::Services::AnalyticsParams> Events(const std::string& name) const {
        std::vector<Platform::Services::AnalyticsParams> params;
        for (const auto& event : analytics->events)
            if (event.name == name) params.push_back(event.params);
        return params;
    }
    using Params = std::vector<Platform::Services::AnalyticsParams>;
    static Platform::Services::AnalyticsParams Started(const std::string& status, int players, int transfer,
                                                       int attackOne, std::optional<int> bet = std::nullopt) {
        Platform::Services::AnalyticsParams params{{"user_id", Platform::Application::DeviceUniqueIdentifier()},
                                                   {"game_status", status},
                                                   {"players_count", players},
                                                   {"transferability", transfer},
                                                   {"atack_one", attackOne}};
        if (bet) params.emplace_back("player_bet", *bet);
        return params;
    }
    // The lines of the online adapter and its payouts, in order, from line `from` on.
    std::vector<std::string> GameLines(std::size_t from = 0) const {
        static const char* const prefixes[] = {"Id of player ", "Start timer to ", "Stop timer to ",
                                               "Player win: ", "Money Transfer To Players Gameplay "};
        std::vector<std::string> lines;
        const auto all = log.Lines();
        for (std::size_t i = from; i < all.size(); ++i)
            for (const char* prefix : prefixes)
                if (all[i].rfind(prefix, 0) == 0) lines.push_back(all[i]);
        return lines;
    }
    std::size_t LineCount() const { return log.Lines().size(); }
    // How often the menu was entered, and how often its interstitial showed.
    int MenuEntries() const { return Count("Try activate canvas MenuCanvas"); }
    int Interstitials() const { return Count("Ads Interstitial, Show"); }
    void Win(int player, int sum) {
        Push(62, Join(ZuzezNet::IntData(sum).GetBytes(), ZuzezNet::IntData(player).GetBytes()));
    }
    void EndOnline(int gameId, int loser) { Push(49, ZuzezNet::StringData(Snapshot(gameId, loser)).GetBytes()); }
    // A pointer click in the middle of a button, through the event system.
    void ClickOn(Platform::UI::Button& button) {
        auto& object = button.GameObject();
        const auto* rect = object.GetRectTransform();
        const Platform::Vector2 pivot = rect->pivot, size = rect->sizeDelta;
        const auto at = object.WorldPosition();
        const Platform::Vector2 p{at.x + (0.5f - pivot.x) * size.x, at.y + (0.5f - pivot.y) * size.y};
        ASSERT_EQ(Platform::UI::EventSystem::RaycastObject(p), &object) << object.Name() << " is covered";
        Click(p);
    }
    // The single-player lobby's start button, with its stored options.
    void StartFromTheLobby() {
        switcher->Switch<Canvas::SinglePlayerLobbyCanvas>(nullptr);
        StepFrames(1);
        auto* lobby = Engine().GetScene().FindComponent<Canvas::SinglePlayerLobbyCanvas>(true);
        ButtonNamed(lobby->GameObject(), "StartGame").onClick.Raise();
        StepFrames(2);
    }
    // Takes a way out of the game: the frames it sends, then the menu entered once with its interstitial.
    void ExpectLeaves(const std::function<void()>& take, const std::vector<int>& frames) {
        const auto sent = socket->sent.size();
        const int menus = MenuEntries(), ads = Interstitials();
        take();
        StepFrames(2);
        EXPECT_EQ(SentCodes(sent), frames);
        EXPECT_TRUE(Current<Canvas::MenuCanvas>());
        EXPECT_EQ(MenuEntries(), menus + 1);
        EXPECT_EQ(Interstitials(), ads + 1);
        EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
        EXPECT_EQ(screen->GameTableContent(), nullptr);
    }
    // The end of a game as the screen shows it: the end popup, "game_finished" with the start's values, and
    // the stored win count.
    void ExpectEnded(const Platform::Services::AnalyticsParams& finished, int winCount) {
        EXPECT_TRUE(EndPopupShown());
        EXPECT_EQ(Events("game_finished"), Params{finished});
        EXPECT_EQ(Platform::Storage::Settings::Instance().GetInt(RateUsPopup::CountKey, 0), winCount);
    }
    // The menu's placeholder interstitial waits for its close button, as a player would press it.
    void CloseInterstitial() {
        for (auto* overlay : Engine().GetScene().Roots())
            for (auto* button : overlay->GetComponentsInChildren<Platform::UI::Button>())
                if (button->GameObject().Name() == "Close" && overlay->Name().rfind("PlaceholderAd", 0) == 0)
                    button->onClick.Raise();
        StepFrames(1);
    }
    bool EndPopupShown() {
        auto& popup = screen->GameTableContent()->PopupEndGame();
        return popup.Rect().anchoredPosition == Platform::Vector2{0, 0};
    }

    std::shared_ptr<Platform::Services::RecordingAnalyticsSdk> analytics =
        std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    Screens::ScreenSwitcher* switcher = nullptr;
    Canvas::GameplayCanvas* screen = nullptr;
    Services::Net::ServerClient* serverClient = nullptr;
};

TEST_F(GameScreenTest, ALocalGameFromTheLobbyAndTheBackKeysExitDialog) {
    StartFromTheLobby();
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    ASSERT_NE(dynamic_cast<Gameplay::GameplayAdapter::LocalGameplayStateAdapter*>(screen->GameplayStateAdapter()),
              nullptr);
    EXPECT_EQ(Count("GStat: started single game with 2 players"), 1);
    const auto config = screen->GameplayStateAdapter()->ReadonlyTable()->GameConfig();
    EXPECT_EQ(Events("game_started"), Params{Started("single", 2, config.Transferablility, config.AttackOne)});
    EXPECT_FALSE(ForceQuit().Shown()) << "while I play, only the back key's dialog leaves";

    BackKey();
    auto& dialog = ExitDialog();
    EXPECT_TRUE(dialog.Show());
    auto* slider = screen->GameTableContent()->GameObject().GetComponentInChildren<Canvas::PopUpController>(true);
    EXPECT_FALSE(slider->AllowShow());
    BackKey(); // open already: nothing
    EXPECT_TRUE(dialog.Show());
    dialog.deny->onClick.Raise();
    StepFrames(1);
    EXPECT_FALSE(dialog.Show());
    EXPECT_TRUE(slider->AllowShow());
    EXPECT_TRUE(Current<Canvas::GameplayCanvas>()); // deny keeps playing

    BackKey();
    // The screen sends LeaveRoom for a game against bots as well.
    ExpectLeaves([&] { ClickOn(*dialog.exit); }, {29});
    EXPECT_TRUE(Events("game_finished").empty()); // left before its end
}

TEST_F(GameScreenTest, AnOnlineGameShowsThePotAndTheBarsAndReplaysTheEarlyTimersInOrder) {
    auto cache = NewCache();
    Timer(502, 12, 0, 25);
    Timer(501, 12, 30, 30);
    StepFrames(1);
    OpenOnline(900, cache);
    ASSERT_NE(dynamic_cast<OnlineGameplayStateAdapter*>(screen->GameplayStateAdapter()), nullptr);
    const auto lines = log.Lines();
    auto first = std::find(lines.begin(), lines.end(), "Start timer to Вася at minute 12 and seconds 0 for 25 seconds");
    auto second =
        std::find(lines.begin(), lines.end(), "Start timer to Гость 501 at minute 12 and seconds 30 for 30 seconds");
    ASSERT_NE(first, lines.end());
    ASSERT_NE(second, lines.end());
    EXPECT_LT(first, second);
    EXPECT_EQ(Count("GStat: started online game with 3 players"), 1);

    Timer(503); // live: only the adapter's own handler now, the cache was disposed by the replay
    StepFrames(2);
    EXPECT_EQ(cache->Value().size(), 2u);
    EXPECT_EQ(Count("Start timer to Оля at minute 12 and seconds 30 for 30 seconds"), 1);

    StepSeconds(2);
    auto& table = *screen->GameTableContent();
    EXPECT_EQ(table.MoneySafe().CurrentSum(), 300);
    for (auto* seat : table.TablePlayers()) {
        if (seat->GameObject().ActiveSelf()) { EXPECT_TRUE(seat->ShowProgressBar()); }
    }
    EXPECT_EQ(table.SpeedItUpButton().CurrentState(), Miscs::SpeedItUpButton::State::Clicked);
}

TEST_F(GameScreenTest, WithAnEmptyCacheALateTimerCountsTwiceAndTheWaitEndsAfterFiveSecondsOfRealTime) {
    auto cache = NewCache();
    OpenOnline(900, cache);
    StepSeconds(1);
    Timer(502);
    StepFrames(3);
    EXPECT_EQ(Count("Start timer to Вася at minute 12 and seconds 30 for 30 seconds"), 2);

    // Just inside the limit the replay still applies it.
    screen->ForceQuit();
    StepFrames(2);
    OpenOnline(901, NewCache());
    StepSeconds(4.8);
    Timer(503, 20);
    StepFrames(3);
    EXPECT_EQ(Count("Start timer to Оля at minute 20 and seconds 30 for 30 seconds"), 2);

    // Past it nothing is replayed, also with the game clock stopped: the limit is real time.
    auto quiet = NewCache();
    screen->ForceQuit();
    StepFrames(2);
    OpenOnline(902, quiet);
    Engine().SetTimeScale(0);
    StepSeconds(5.2);
    Timer(503, 40);
    StepFrames(3);
    Engine().SetTimeScale(1);
    EXPECT_EQ(Count("Start timer to Оля at minute 40 and seconds 30 for 30 seconds"), 1);
    EXPECT_EQ(quiet->Value().size(), 1u); // not disposed: it still buffers for its creator
}

TEST_F(GameScreenTest, AReplayStillWaitingWhenTheGameIsLeftEndsQuietly) {
    auto cache = NewCache();
    OpenOnline(900, cache);
    StepFrames(2);
    const auto waits = Engine().PendingWaits();
    screen->ForceQuit();
    StepFrames(2);
    EXPECT_LT(Engine().PendingWaits(), waits); // the replay's per-frame check is gone with the game
    Timer(502);
    StepSeconds(1);
    EXPECT_EQ(Count("Start timer to Вася at minute 12 and seconds 30 for 30 seconds"), 0);
    const auto errors = log.Lines(Platform::LogLevel::Error);
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& l) { return l.find("Player not found") != std::string::npos; }));
}

TEST_F(GameScreenTest, AReplayThatFailsEndsThereAndLeavesTheCacheBuffering) {
    auto cache = NewCache();
    Timer(999); // nobody's seat
    Timer(502, 12, 0, 25);
    StepFrames(1);
    OpenOnline(900, cache);
    StepFrames(2);
    EXPECT_EQ(Count("Start timer to Вася at minute 12 and seconds 0 for 25 seconds"), 0);
    const auto errors = log.Lines(Platform::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& l) { return l.find("Player not found: 999") != std::string::npos; }),
              1);
    Timer(503);
    StepFrames(2);
    EXPECT_EQ(cache->Value().size(), 3u); // not disposed
    EXPECT_EQ(Count("Start timer to Оля at minute 12 and seconds 30 for 30 seconds"), 1);
}

TEST_F(GameScreenTest, PhrasesStopsAndWinsOfTheServerWriteTheirLinesAndMyChatButtonSays) {
    // A phrase pressed before the game is not sent by it.
    const auto before = socket->sent.size();
    ChatSystem::SayButton::Say(153);
    OpenOnline(900, NewCache());
    StepFrames(2);
    EXPECT_EQ(SentCodes(before), std::vector<int>{});
    const auto from = LineCount();
    Push(60, Join(Bytes{151}, ZuzezNet::IntData(502).GetBytes()));
    StepFrames(1);
    EXPECT_EQ(screen->GameplayStateAdapter()->PlayerView(502).CurrentSayPhrase(), std::optional<std::uint8_t>(151));
    Timer(502, 7, 5, 20);
    Push(81, ZuzezNet::IntData(502).GetBytes());
    Win(503, 180);
    StepFrames(1);
    EXPECT_EQ(GameLines(from),
              (std::vector<std::string>{
                  "Id of player 502",
                  "Start timer to Вася at minute 7 and seconds 5 for 20 seconds",
                  "Id of player 502",
                  "Stop timer to Вася",
                  "Player win: 503 with sum 180",
                  "Money Transfer To Players Gameplay Current is 1 and Required is 2, condition is False",
                  // The cache was empty: the replay applies the live timer once more.
                  "Id of player 502",
                  "Start timer to Вася at minute 7 and seconds 5 for 20 seconds",
              }));

    const auto sent = socket->sent.size();
    ChatSystem::SayButton::Say(152);
    StepFrames(1);
    ASSERT_EQ(SentCodes(sent), std::vector<int>{48});
    EXPECT_EQ(socket->sent[sent], ZuzezNet::Message(48, Join(Bytes{152}, ZuzezNet::IntData(0).GetBytes())).GetBytes());
}

TEST_F(GameScreenTest, AnOnlineGameFromTheSearchFromItsFirstSnapshotToTheEndPopupsLeave) {
    switcher->Switch<Screens::Canvas::SearchPlayerCanvas>(
        std::make_shared<const Canvas::Args::GameCanvasArgs>(3, false, true, 100));
    StepFrames(2);
    // Timers of the game that come in while the search still waits.
    Timer(502, 12, 0, 25);
    Timer(501, 12, 30, 30);
    StepFrames(1);
    const auto from = LineCount();
    Push(49, ZuzezNet::StringData(Snapshot(900)).GetBytes());
    for (int i = 0; i < 120 && !Current<Canvas::GameplayCanvas>(); ++i)
        StepFrames(1);
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    ASSERT_NE(dynamic_cast<OnlineGameplayStateAdapter*>(screen->GameplayStateAdapter()), nullptr);
    EXPECT_EQ(GameLines(from), (std::vector<std::string>{
                                   "Id of player 502",
                                   "Start timer to Вася at minute 12 and seconds 0 for 25 seconds",
                                   "Id of player 501",
                                   "Start timer to Гость 501 at minute 12 and seconds 30 for 30 seconds",
                               }));
    EXPECT_EQ(Events("game_started"), Params{Started("online", 3, 0, 1, 100)});
    auto& table = *screen->GameTableContent();
    auto& pot = table.MoneySafe();
    EXPECT_TRUE(pot.GameObject().ActiveSelf());
    EXPECT_EQ(pot.CurrentSum(), 300);

    // Three seats pay two winners: the first payout flies to its seat at once, the second is the game's last
    // and waits the scene's second before the pot drops and the coins fly to the end popup.
    const auto wins = LineCount();
    Win(503, 180);
    StepFrames(3);
    EXPECT_EQ(pot.CurrentSum(), 120);
    EndOnline(900, 502);
    Win(501, 100);
    StepSeconds(0.9);
    EXPECT_EQ(pot.CurrentSum(), 120);
    StepSeconds(0.2);
    EXPECT_EQ(pot.CurrentSum(), 20);
    EXPECT_EQ(GameLines(wins),
              (std::vector<std::string>{
                  "Player win: 503 with sum 180",
                  "Money Transfer To Players Gameplay Current is 1 and Required is 2, condition is False",
                  "Player win: 501 with sum 100",
                  "Money Transfer To Players Gameplay Current is 2 and Required is 2, condition is True",
              }));
    // A payout past the game's count flies to its seat at once.
    Win(502, 10);
    StepFrames(3);
    EXPECT_EQ(pot.CurrentSum(), 10);
    EXPECT_EQ(Count("Money Transfer To Players Gameplay Current is 3 and Required is 2, condition is False"), 1);

    // The final snapshot opened the end popup, sent "game_finished" with the start's values and counted my
    // win (the loser is not me).
    StepSeconds(1.5);
    ExpectEnded(Started("online", 3, 0, 1), 1);

    // The end popup's button: the adapter's two leave messages, no LeaveRoom of the screen.
    const auto sent = socket->sent.size();
    ExpectLeaves([&] { ClickOn(ButtonNamed(table.PopupEndGame().GameObject(), "BackMenu")); }, {1, 29});

    // Nothing of the server reaches the left game, and my chat buttons no longer speak to it.
    const auto after = LineCount();
    Timer(502);
    Win(503, 10);
    ChatSystem::SayButton::Say(150);
    StepFrames(2);
    EXPECT_TRUE(GameLines(after).empty());
    EXPECT_EQ(SentCodes(sent + 2), std::vector<int>{});
}

TEST_F(GameScreenTest, ASearchNobodyAnswersOpensAFakeGameThatEndsAndLeavesLikeALocalOne) {
    switcher->Switch<Screens::Canvas::SearchPlayerCanvas>(
        std::make_shared<const Canvas::Args::GameCanvasArgs>(3, true, false, 0));
    StepFrames(1);
    Push(12, ZuzezNet::IntData(3).GetBytes()); // the server's wait before a fake game
    StepSeconds(3.5);
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    ASSERT_NE(dynamic_cast<Gameplay::GameplayAdapter::LocalGameplayStateAdapter*>(screen->GameplayStateAdapter()),
              nullptr);
    EXPECT_EQ(Events("game_started"), Params{Started("fake", 3, 1, 0)});

    // The finish view's end of the game, with me as the loser: "game_finished", the end popup, no win counted.
    screen->GameplayStateAdapter()->GameEndEvent()->Notify(GameEndResult(
        ZuzezNet::PlayerInfoData(7, "Бот", 1, 0, 0, 0), ZuzezNet::PlayerInfoData(501, "Гость 501", 4, 0, 0, 0)));
    StepSeconds(1.2);
    ExpectEnded(Started("fake", 3, 1, 0), 0);

    // The table's force-quit button: LeaveRoom, then the menu with its interstitial, once.
    ExpectLeaves([&] { ClickOn(ButtonNamed(screen->GameTableContent()->GameObject(), "ForceQuitButton")); }, {29});
}

TEST_F(GameScreenTest, ALocalGamesEndSendsGameFinishedAndItsEndPopupLeavesWithoutLeaveRoom) {
    StartFromTheLobby();
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    const auto config = screen->GameplayStateAdapter()->ReadonlyTable()->GameConfig();
    // The end comes while the exit dialog is open: the end popup's slide is dropped, not queued.
    BackKey();
    screen->GameplayStateAdapter()->GameEndEvent()->Notify(GameEndResult(
        ZuzezNet::PlayerInfoData(501, "Гость 501", 4, 0, 0, 0), ZuzezNet::PlayerInfoData(7, "Бот", 1, 0, 0, 0)));
    StepSeconds(1.2);
    auto& popup = screen->GameTableContent()->PopupEndGame();
    EXPECT_EQ(popup.Rect().anchoredPosition, Canvas::PopUpController::HomePos);
    ExitDialog().deny->onClick.Raise();
    StepSeconds(1.2);
    EXPECT_EQ(popup.Rect().anchoredPosition, Canvas::PopUpController::HomePos);
    // After the deny button the next request slides it in.
    popup.Show(true);
    StepSeconds(1.2);
    ExpectEnded(Started("single", 2, config.Transferablility, config.AttackOne), 1);
    ExpectLeaves([&] { ClickOn(ButtonNamed(screen->GameTableContent()->PopupEndGame().GameObject(), "BackMenu")); },
                 {});
}

TEST_F(GameScreenTest, ASingleGamePlayedToItsEndSendsGameFinishedWithTheStartsValues) {
    TestSupport::ScriptedTablePlayer player(
        {501, "Гость 501"}, [this](Platform::Vector2 at) { Click(at); },
        [this](Platform::Vector2 from, Platform::Vector2 to, int steps) { Drag(from, to, steps); });
    StartFromTheLobby();
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    auto* adapter = screen->GameplayStateAdapter();
    const auto config = adapter->ReadonlyTable()->GameConfig();
    Engine().SetTimeScale(5);
    const double end = Engine().RealTime() + 1500;
    int hiddenWhilePlaying = 0, shownWhilePlaying = 0;
    while (Engine().RealTime() < end && Events("game_finished").empty()) {
        const auto now = adapter->ActualData();
        if (!now.IsGameEnded &&
            now.Players.WithId({501, "Гость 501"}).PlayerState == ZuzezCore::Data::Players::PlayerState::InGame)
            ++(ForceQuit().Shown() ? shownWhilePlaying : hiddenWhilePlaying);
        if (player.PlayFirstAllowed(*screen->GameTableContent(), *adapter))
            StepFrames(6, 1.0 / 30);
        else
            StepFrames(3, 1.0 / 30);
    }
    StepSeconds(2);
    EXPECT_GT(player.Moves(), 3);
    EXPECT_GT(hiddenWhilePlaying, 0);
    EXPECT_EQ(shownWhilePlaying, 0);
    EXPECT_TRUE(ForceQuit().Shown()) << "the game is over";
    const auto last = adapter->ReadonlyTable()->Snapshot();
    ASSERT_TRUE(last->IsGameEnded);
    const bool iLost =
        last->Players.WithId({501, "Гость 501"}).PlayerState == ZuzezCore::Data::Players::PlayerState::InGame;
    ExpectEnded(Started("single", 2, config.Transferablility, config.AttackOne), iLost ? 0 : 1);
    ExpectLeaves([&] { ClickOn(ButtonNamed(screen->GameTableContent()->PopupEndGame().GameObject(), "BackMenu")); },
                 {});
    EXPECT_FLOAT_EQ(Engine().TimeScale(), 1); // the fast-forward went with the table
}

TEST_F(GameScreenTest, EachWayOutOfAnOnlineGameSendsItsFramesAndEntersTheMenuOnce) {
    using Table = Gameplay::GameTableContent;
    struct Way {
        const char* name;
        std::function<void(Table&)> take;
        std::vector<int> frames;
    };
    int gameId = 930;
    const std::vector<Way> ways = {
        // LeaveRoom of the screen, then the adapter's LeaveGame and LeaveRoom.
        {"exit dialog",
         [&](Table&) {
             BackKey();
             ClickOn(*ExitDialog().exit);
         },
         {29, 1, 29}},
        // Shown once I am out while the others play on.
        {"force-quit button",
         [&](Table& t) {
             EXPECT_FALSE(ForceQuit().Shown());
             Push(49, ZuzezNet::StringData(Snapshot(gameId - 1, 0, true)).GetBytes());
             StepSeconds(0.2);
             ClickOn(ButtonNamed(t.GameObject(), "ForceQuitButton"));
         },
         {29, 1, 29}},
        {"congratulations popup",
         [&](Table& t) { ButtonNamed(t.CongratulationsWinPopup().GameObject(), "GoMenu").onClick.Raise(); },
         {29, 1, 29}},
        {"connection-lost popup",
         [&](Table& t) { ButtonNamed(t.DisconnectedNotifyPopup().GameObject(), "GoMenu").onClick.Raise(); },
         {29, 1, 29}},
        // The end popup asks for the menu itself: only the adapter's two.
        {"end popup",
         [&](Table& t) {
             EndOnline(934, 502);
             StepSeconds(1.5);
             // The fifth table of this screen gets its end popup through the screen's one subscription.
             ExpectEnded(Started("online", 3, 0, 0), 1);
             ClickOn(ButtonNamed(t.PopupEndGame().GameObject(), "BackMenu"));
         },
         {1, 29}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        OpenOnline(gameId++, NewCache());
        StepFrames(2);
        ExpectLeaves([&] { way.take(*screen->GameTableContent()); }, way.frames);
        CloseInterstitial();
    }
}

TEST_F(GameScreenTest, ALostConnectionLeavesAnOnlineGameForTheNoConnectionScreenOnly) {
    // Between games and during a game against bots it is only noted.
    socket->Close();
    StepFrames(2);
    EXPECT_EQ(Count("Disconnect handled"), 1);
    socket->Open();
    StepFrames(2);
    StartFromTheLobby();
    socket->Close();
    StepFrames(2);
    EXPECT_EQ(Count("Disconnect handled"), 2);
    EXPECT_TRUE(Current<Canvas::GameplayCanvas>());
    EXPECT_NE(screen->GameplayStateAdapter(), nullptr);
    screen->ForceQuit();
    socket->Open();
    StepFrames(2);
    CloseInterstitial();

    // During an online game: the no-connection screen, whose back button opens the menu on a cleared stack.
    OpenOnline(920, NewCache());
    StepFrames(2);
    const auto sent = socket->sent.size();
    socket->Close();
    StepFrames(2);
    EXPECT_EQ(Count("Disconnect handled go to no connection"), 1);
    ASSERT_TRUE(Current<Screens::Canvas::NoInternetConnectionCanvas>());
    EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
    EXPECT_EQ(socket->sent.size(), sent); // the leave messages are dropped without a connection
    const int menus = MenuEntries(), ads = Interstitials();
    switcher->CurrentScreen()->Back();
    StepFrames(1);
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());
    EXPECT_EQ(switcher->Stack().size(), 1u);
    EXPECT_EQ(MenuEntries(), menus + 1);
    EXPECT_EQ(Interstitials(), ads + 1);
}

TEST_F(GameScreenTest, ServerTimersOutOfRangeReachTheSeatValuesForNoSeatChangeNothingAndLaterMessagesStillWork) {
    OpenOnline(900, NewCache());
    StepFrames(2);
    auto& pot = screen->GameTableContent()->MoneySafe();
    auto& seat = screen->GameplayStateAdapter()->PlayerView(502);
    const auto from = LineCount();
    const auto errorsBefore = log.Lines(Platform::LogLevel::Error).size();
    Timer(502, 12, 30, 3601);
    Timer(502, 60, 0, 30);
    Timer(502, 12, 60, 30);
    Timer(502, 12, 30, -1);
    StepFrames(1);
    // Each reaches the seat twice (the cache was empty, so the replay sees them as well); the seat names the
    // starts that are no clock time, and the last one, of no length, leaves a full bar.
    const std::string started[] = {
        "at minute 12 and seconds 30 for 3601 seconds", "at minute 60 and seconds 0 for 30 seconds",
        "at minute 12 and seconds 60 for 30 seconds", "at minute 12 and seconds 30 for -1 seconds"};
    std::vector<std::string> handled;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& start : started)
            handled.insert(handled.end(), {"Id of player 502", "Start timer to Вася " + start});
    EXPECT_EQ(GameLines(from), handled);
    EXPECT_FLOAT_EQ(seat.TimerFill(), 1);
    std::vector<std::string> unrepresentable;
    const auto errorLines = log.Lines(Platform::LogLevel::Error);
    for (std::size_t i = errorsBefore; i < errorLines.size(); ++i)
        for (const char* text : {"Unrepresantable start minute 60 and seconds 0, duration 30",
                                 "Unrepresantable start minute 12 and seconds 60, duration 30"})
            if (errorLines[i].find(text) != std::string::npos) unrepresentable.push_back(text);
    EXPECT_EQ(unrepresentable,
              (std::vector<std::string>{"Unrepresantable start minute 60 and seconds 0, duration 30",
                                        "Unrepresantable start minute 12 and seconds 60, duration 30",
                                        "Unrepresantable start minute 60 and seconds 0, duration 30",
                                        "Unrepresantable start minute 12 and seconds 60, duration 30"}));

    // A seat nobody has: the message job logs the lookup's error; later messages are handled.
    const auto errors = log.Lines(Platform::LogLevel::Error).size();
    Timer(999);
    Push(60, Join(Bytes{150}, ZuzezNet::IntData(999).GetBytes()));
    Win(999, 50);
    Push(60, Join(Bytes{100}, ZuzezNet::IntData(503).GetBytes())); // an emoji index past the pictures
    Timer(502, 9, 9, 9);
    StepFrames(1);
    const auto lookups = log.Lines(Platform::LogLevel::Error);
    ASSERT_EQ(lookups.size(), errors + 3);
    for (std::size_t i = errors; i < lookups.size(); ++i)
        EXPECT_NE(lookups[i].find("Player not found: 999"), std::string::npos) << lookups[i];
    EXPECT_EQ(Count("Start timer to Вася at minute 9 and seconds 9 for 9 seconds"), 1);

    // A negative win pays nothing (and is not the last payout: the 999 win never counted); a win past the pot
    // empties it and no further.
    Win(502, -50);
    StepSeconds(0.5);
    EXPECT_EQ(pot.CurrentSum(), 300);
    Win(503, 1000);
    StepSeconds(1.5);
    EXPECT_EQ(pot.CurrentSum(), 0);
    EXPECT_EQ(Count("Money Transfer To Players Gameplay Current is 2 and Required is 2, condition is True"), 1);
}

TEST_F(GameScreenTest, AnOpeningWithoutGameArgumentsFailsNamingArgsAndTheNextLeaveCleansUp) {
    for (const auto& args : {Canvas::AbstractCanvas::ArgsPtr(std::make_shared<const Canvas::Args::ShowAdArgs>()),
                             Canvas::AbstractCanvas::ArgsPtr()}) {
        try {
            screen->OnActivate(args);
            ADD_FAILURE() << "no error";
        } catch (const System::ArgumentOutOfRangeException& e) {
            EXPECT_NE(std::string(e.what()).find("'args'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
        EXPECT_NE(screen->GameTableContent(), nullptr); // what was built before the check stays
        screen->OnDisactivate();
        EXPECT_EQ(screen->GameTableContent(), nullptr);
        StepFrames(1);
    }
    EXPECT_TRUE(Events("game_started").empty());

    // A failed opening followed by a good one: the table left behind goes, one table is shown.
    EXPECT_THROW(screen->OnActivate(nullptr), System::ArgumentOutOfRangeException);
    OpenOnline(900, NewCache());
    StepFrames(1);
    EXPECT_EQ(screen->GameObject().GetComponentsInChildren<Gameplay::GameTableContent>(true).size(), 1u);
    EXPECT_EQ(Events("game_started").size(), 1u);
}

TEST_F(GameScreenTest, TwoGamesInARowLeaveNoSubscriptionsNodesOrWaitsOfTheFirst) {
    struct Footprint {
        std::size_t say, start, stop, win, draw, disconnected, objects, waits;
        bool operator==(const Footprint&) const = default;
    };
    auto footprint = [&] {
        auto& api = static_cast<INetApi&>(*serverClient);
        return Footprint{api.PlayerSay().Count(),
                         api.StartTimerForPlayer().Count(),
                         api.StopTimerForPlayer().Count(),
                         api.PlayerWinInTable().Count(),
                         api.DrawGame().Count(),
                         api.DisconnectedFromServer().Count(),
                         Engine().GetScene().ObjectCount(),
                         Engine().PendingWaits()};
    };
    // One game: a timer, a phrase and a win, the back key's dialog, left through it.
    auto play = [&](int gameId) {
        OpenOnline(gameId, NewCache());
        StepFrames(2);
        EXPECT_FALSE(ExitDialog().Show()) << "a new table's dialog is closed";
        Timer(502);
        Push(60, Join(Bytes{151}, ZuzezNet::IntData(502).GetBytes()));
        Win(503, 100);
        StepSeconds(1);
        BackKey();
        const auto sent = socket->sent.size();
        const int menus = MenuEntries();
        ClickOn(*ExitDialog().exit);
        StepFrames(2);
        // One exit leaves once and opens the menu once.
        EXPECT_EQ(SentCodes(sent), (std::vector<int>{29, 1, 29}));
        EXPECT_EQ(MenuEntries(), menus + 1);
        CloseInterstitial();
        StepSeconds(6); // the short waits of the way out end too
    };
    // The menu's own avatar downloads (nothing answers them here) give up after their last attempt; what
    // is counted below is the games' own.
    StepSeconds(20);
    const auto before = footprint();
    OpenOnline(899, NewCache());
    StepFrames(2);
    auto firstGroup = screen->GameTableContent()->OnWinPopupsGroup();
    screen->ForceQuit();
    StepFrames(1);
    CloseInterstitial();
    StepSeconds(6);
    EXPECT_TRUE(firstGroup->IsDisposed());
    const auto warm = footprint();
    play(900);
    const auto afterOne = footprint();
    play(901);
    const auto afterTwo = footprint();

    // The first game with a win fills the coin pools; a second one adds nothing.
    EXPECT_EQ(afterTwo, afterOne);
    EXPECT_EQ(afterOne.waits, warm.waits);
    // The server client's events hold no handler of a left game.
    EXPECT_EQ(warm.say, before.say);
    EXPECT_EQ(warm.start, before.start);
    EXPECT_EQ(warm.win, before.win);
    EXPECT_EQ(warm.draw, before.draw);
    EXPECT_EQ(warm.disconnected, before.disconnected);
}

// Оля (503) attacks Вася (502) with the ace of clubs; I (501) may throw in my ace of spades, but in an
// attack-one game only once she has passed.
std::string SupplySnapshot(int gameId) {
    std::string slots =
        R"({"AttackerCard": {"CardData": {"Suit": 0, "Rank": 8}, "ThrowerId": 503}, "DefenderCard": null})";
    for (int i = 1; i < 6; ++i)
        slots += R"(, {"AttackerCard": null, "DefenderCard": null})";
    return R"({"GameId": )" + std::to_string(gameId) + R"(,
  "DeckData": {"Trump": 2, "HiddenCards": [{"Suit": 1, "Rank": 2}], "CurrentTrumpCard": {"Suit": 2, "Rank": 3}},
  "RoundData": {"Index": 1, "Players": {"MainAttacker": {"Id": 503, "Name": "Оля"}, "SupplyAttackers": [{"Id": 501, "Name": "Гость 501"}],
    "Defender": {"Id": 502, "Name": "Вася"}, "PassedPlayers": []},
    "FieldData": {"SlotDatas": [)" +
           slots + R"(]}, "OutStackCards": []},
  "Players": {"All": [
    {"PlayerId": {"Id": 501, "Name": "Гость 501"}, "Cards": [{"Suit": 3, "Rank": 8}, {"Suit": 1, "Rank": 0}], "PlayerState": 0},
    {"PlayerId": {"Id": 502, "Name": "Вася"}, "Cards": [{"Suit": 0, "Rank": 0}, {"Suit": 0, "Rank": 1}], "PlayerState": 0},
    {"PlayerId": {"Id": 503, "Name": "Оля"}, "Cards": [{"Suit": 0, "Rank": 2}], "PlayerState": 0}], "OrderedWinners": []},
  "OutStackedCards": [], "NextRoundReady": false, "IsGameEnded": false})";
}

TEST_F(GameScreenTest, TheNetworkTableCarriesTheGamesOptionsSoMyMovesAreCheckedWithThem) {
    for (const bool attackOne : {false, true}) {
        SCOPED_TRACE(attackOne ? "attack-one" : "free throw-ins");
        OpenOnline(940, NewCache(), SupplySnapshot(940), true, attackOne);
        StepSeconds(1);
        EXPECT_EQ(screen->GameplayStateAdapter()->ReadonlyTable()->GameConfig(),
                  ZuzezCore::Data::GameConfig(true, attackOne, 6, 6));

        auto& table = *screen->GameTableContent();
        Gameplay::Cards::ViewCard* ace = nullptr;
        for (auto* view : table.GameObject().GetComponentsInChildren<Gameplay::Cards::ViewCard>())
            if (view->ShownCard() == ZuzezCore::CardData(ZuzezCore::Suit::sprades, ZuzezCore::Rank::Ace)) ace = view;
        ASSERT_NE(ace, nullptr);
        auto& o = ace->GameObject();
        const auto at = o.WorldPosition();
        const Platform::Vector2 grab{at.x - o.GetRectTransform()->sizeDelta.x * o.LossyScale().x * 0.5f + 12, at.y};
        auto& field = table.FightTableView();
        const auto sent = socket->sent.size();
        Drag(grab, field.GetSlot(*field.GetNextFreeSlotOrNull()).Position(), 6);
        StepSeconds(0.5);
        bool warned = false;
        for (auto* object : Engine().GetScene().Roots())
            for (auto* toast : object->GetComponentsInChildren<Popups::NotifyPopup>(true))
                warned = warned || toast->Text() == "Дождитесь очереди хода";
        EXPECT_EQ(warned, attackOne);
        // The notice only informs: the move goes to the server, which judges it, and the snapshot is asked for.
        EXPECT_EQ(SentCodes(sent), (std::vector<int>{40, 51}));
        screen->ForceQuit();
        StepFrames(2);
        CloseInterstitial();
    }
}

TEST(OnlinePot, TheBetTimesTheSeatsStaysInTheCoinRange) {
    EXPECT_EQ(OnlineGameplayStateAdapter::PotOf(100, 3), 300);
    EXPECT_EQ(OnlineGameplayStateAdapter::PotOf(std::numeric_limits<std::int32_t>::max(), 4),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(OnlineGameplayStateAdapter::PotOf(-50, 3), 0);
}

} // namespace

/*
 * Drives the whole app through scripted edges: server messages are pushed into a fake socket, HTTP
 * answers come from a table, and results are read back from the log, the recorded analytics and
 * the frames the client sent. The fixture's constructor runs the login to its end, so a test body
 * starts with the screen pointers filled. Pushing a message does not advance the game, so a test
 * steps frames before it looks at the outcome. Logs and sent frames pile up over a test, so checks
 * on one action note the count before it and read from there.
 */
#pragma once
// The whole scene logged in as guest 501, with the game screen at hand: a local game from the lobby, online
// games against Вася (502) and Оля (503) mirrored from a scripted socket, and the helpers that click, count
// and read what the screen did.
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

namespace AppTests {

using Gameplay::GameplayAdapter::OnlineGameplayStateAdapter;
using Gameplay::ViewLogic::GameplayViews::GameEndResult;
using ZuzezNet::Bytes;

// Three seats: me (501, attacking with the ace of spades), Вася (502, defending), Оля (503). With a loser
// the game has ended: the two others have won, in seat order.
// With `meOut` I (501) have won while the other two play on.
inline std::string Snapshot(int gameId, int loser = 0, bool meOut = false) {
    // Player ids start at 501, so 0 can stand for no loser.
    const bool ended = loser != 0;
    const std::pair<int, std::string> people[] = {{501, "Гость 501"}, {502, "Вася"}, {503, "Оля"}};
    auto id = [](int i, const std::string& name) {
        return R"({"Id": )" + std::to_string(i) + R"(, "Name": ")" + name + R"("})";
    };
    // Six table slots, all empty: no card has been played in this snapshot.
    std::string slots;
    for (int i = 0; i < 6; ++i)
        slots += std::string(i ? ", " : "") + R"({"AttackerCard": null, "DefenderCard": null})";
    std::string all, winners;
    for (const auto& [number, name] : people) {
        // With loser 503, players 501 and 502 have won; with meOut alone, just 501 has.
        const bool won = (ended && number != loser) || (meOut && number == 501);
        // Each card lies in one place only: the opponents' hands differ.
        const std::string low = std::to_string(2 * (number - 502)), high = std::to_string(2 * (number - 502) + 1);
        // A winner's hand is empty. Вася (502) gets ranks 0 and 1 and Оля (503) ranks 2 and 3 of
        // suit 0; for 501 the formula would give -2 and -1, so that hand is a fixed card instead.
        const std::string cards = won ? "[]"
                                  : number == 501
                                      ? R"([{"Suit": 3, "Rank": 8}])"
                                      : R"([{"Suit": 0, "Rank": )" + low + R"(}, {"Suit": 0, "Rank": )" + high + "}]";
        const std::string seat = R"({"PlayerId": )" + id(number, name) + R"(, "Cards": )" + cards +
                                 R"(, "PlayerState": )" + (won ? "1" : "0") + "}";
        all += (all.empty() ? "" : ", ") + seat;
        // The same seat text goes into both lists, so a winner reads identically in All and in
        // OrderedWinners.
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

// Both constructors log in, so a derived fixture differs only in the window size it passes on. The
// helpers that reach into the game table need a game to be open first.
class GameScreenTest : public AppTests::SceneFixture {
protected:
    GameScreenTest() { LogIn(); }
    // Drawn into a window of this size.
    GameScreenTest(int width, int height) : SceneFixture(width, height) { LogIn(); }
    // The order matters: the recording services and the HTTP answers are set before the scene is
    // built, so nothing it does at startup can miss them. Then the socket opens, and each server
    // message gets frames to be handled before the next one depends on it.
    void LogIn() {
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() =
            std::make_shared<Platform::Services::RecordingAttributionSdk>();
        const char* names[] = {"Вася", "Оля"};
        // Profiles for the two opponents, keyed by the address they are asked for: i = 0 serves
        // UserData/502 as Вася, i = 1 serves UserData/503 as Оля.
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
    // Lays payload fields end to end, as the message bodies here expect. The first argument is
    // taken by value, so the caller's bytes stay as they were.
    static Bytes Join(Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // Queues a server message as a full frame, code and payload together. It steps no frame
    // itself, so several messages can be pushed to arrive together.
    void Push(std::uint16_t code, const Bytes& payload = {}) {
        socket->Push(ZuzezNet::Message(code, payload).GetBytes());
    }
    // The payload is the player's id, one byte each for minute and second, then the duration, in
    // that order.
    void Timer(int player, std::uint8_t minute = 12, std::uint8_t second = 30, int duration = 30) {
        Push(80, Join(Join(ZuzezNet::IntData(player).GetBytes(), Bytes{minute, second}),
                      ZuzezNet::IntData(duration).GetBytes()));
    }
    // Goes through the same response classes as text from the server, so a malformed snapshot
    // throws here and not later inside the screen.
    static std::shared_ptr<const ZuzezCore::Data::GameplayData> Data(const std::string& json) {
        namespace P = Services::Net::Parsing;
        return std::make_shared<const ZuzezCore::Data::GameplayData>(
            P::JsonReader::Deserialize<P::GameplayDataJsonResponse>(json).ToData());
    }
    // Bound to the server client that LogIn found. A test can make it before OpenOnline and push
    // timers in between, to see what the game screen makes of messages that came early.
    std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> NewCache() {
        return std::make_shared<Gameplay::GameplayAdapter::CachedTimerNetValue>(*serverClient);
    }
    // An online game against Вася and Оля, as the search opens it.
    void OpenOnline(int gameId, std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> cache,
                    const std::string& first = {}, bool transferability = false, bool attackOne = false) {
        std::vector<ZuzezNet::PlayerInfoData> enemies{ZuzezNet::PlayerInfoData(502, "Вася", 3, 900, 1, 2),
                                                      ZuzezNet::PlayerInfoData(503, "Оля", 5, 700, 4, 9)};
        // A non-empty first replaces the default snapshot entirely, and gameId then has no effect:
        // the id is the one inside that text.
        switcher->Switch<Canvas::GameplayCanvas>(std::make_shared<const Canvas::Args::OnlineGameStartedArgs>(
            Data(first.empty() ? Snapshot(gameId) : first), enemies, transferability, attackOne, 100,
            std::move(cache)));
    }
    // The client codes sent from `from` on.
    std::vector<int> SentCodes(std::size_t from) const {
        // Takes the code from the first two bytes of each sent frame, low byte first: 80 and 0
        // give 80, 1 and 2 give 513. Pass the size of socket->sent noted before the action as
        // from.
        std::vector<int> codes;
        for (std::size_t i = from; i < socket->sent.size(); ++i)
            codes.push_back(socket->sent[i][0] | socket->sent[i][1] << 8);
        return codes;
    }
    // Counts lines that equal the text as a whole; a line that merely contains it is not counted.
    int Count(const std::string& line) const {
        const auto lines = log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    template <class T>
    bool Current() const {
        // A null current screen casts to null, so the answer is false when no screen is up.
        return dynamic_cast<T*>(switcher->CurrentScreen()) != nullptr;
    }
    // Press and release fall in separate frames, so the game sees the key go down before it comes
    // up, and the key is free again for the next call.
    void BackKey() {
        backend->Key(Platform::KeyCode::Escape, true);
        StepFrames(1);
        backend->Key(Platform::KeyCode::Escape, false);
        StepFrames(1);
    }
    // Dereferences the table content, which is null once a game has been left, so call this with a
    // game open. The same holds for ExitDialog and EndPopupShown.
    Miscs::ForceQuitButton& ForceQuit() {
        return *screen->GameTableContent()->GameObject().GetComponentInChildren<Miscs::ForceQuitButton>(true);
    }
    DialogWindow::DialogExit& ExitDialog() {
        return *screen->GameTableContent()->GameObject().GetComponentInChildren<DialogWindow::DialogExit>(true);
    }
    // Returns the first match below the given object. A missing name throws with that name in the
    // message, which tells more than a crash on a null pointer.
    Platform::UI::Button& ButtonNamed(Platform::SceneObject& under, const std::string& name) {
        for (auto* button : under.GetComponentsInChildren<Platform::UI::Button>(true))
            if (button->GameObject().Name() == name) return *button;
        throw std::runtime_error("no button " + name);
    }

    // The analytics events of one name, in order.
    std::vector<Platform::Services::AnalyticsParams> Events(const std::string& name) const {
        // Repeated events stay separate entries, so comparing with a list of one also proves that
        // the event was not sent twice.
        std::vector<Platform::Services::AnalyticsParams> params;
        for (const auto& event : analytics->events)
            if (event.name == name) params.push_back(event.params);
        return params;
    }
    using Params = std::vector<Platform::Services::AnalyticsParams>;
    // Builds the expected values in the order they are compared. The bet is appended only when
    // given, so a game without one has to lack player_bet altogether, not carry a zero.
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
        // A match has to be at the very start of the line. No prefix here begins another, so a
        // line is added at most once.
        for (std::size_t i = from; i < all.size(); ++i)
            for (const char* prefix : prefixes)
                if (all[i].rfind(prefix, 0) == 0) lines.push_back(all[i]);
        return lines;
    }
    // Note this before an action and pass it to GameLines to see just the lines the action added.
    std::size_t LineCount() const { return log.Lines().size(); }
    // How often the menu was entered, and how often its interstitial showed.
    int MenuEntries() const { return Count("Try activate canvas MenuCanvas"); }
    int Interstitials() const { return Count("Ads Interstitial, Show"); }
    // The sum goes first in the payload, the reverse of the argument order.
    void Win(int player, int sum) {
        Push(62, Join(ZuzezNet::IntData(sum).GetBytes(), ZuzezNet::IntData(player).GetBytes()));
    }
    // Pass a real player as loser: with 0 the snapshot describes a game still running, though it
    // is sent under the same code.
    void EndOnline(int gameId, int loser) { Push(49, ZuzezNet::StringData(Snapshot(gameId, loser)).GetBytes()); }
    // A pointer click in the middle of a button, through the event system.
    void ClickOn(Platform::UI::Button& button) {
        auto& object = button.GameObject();
        const auto* rect = object.GetRectTransform();
        const Platform::Vector2 pivot = rect->pivot, size = rect->sizeDelta;
        const auto at = object.WorldPosition();
        // The world position is that of the pivot, so the offset leads from there to the centre.
        // With position (10, 20), pivot (0, 0) and size 100 by 40 the click lands on (60, 40);
        // with pivot (0.5, 0.5) it is the position itself.
        const Platform::Vector2 p{at.x + (0.5f - pivot.x) * size.x, at.y + (0.5f - pivot.y) * size.y};
        // Proves that the button is what a pointer would hit at that point. A failed assertion
        // leaves this helper without clicking, but the calling test goes on.
        ASSERT_EQ(Platform::UI::EventSystem::RaycastObject(p), &object) << object.Name() << " is covered";
        Click(p);
    }
    // The single-player lobby's start button, with its stored options.
    void StartFromTheLobby() {
        switcher->Switch<Canvas::SinglePlayerLobbyCanvas>(nullptr);
        StepFrames(1);
        auto* lobby = Engine().GetScene().FindComponent<Canvas::SinglePlayerLobbyCanvas>(true);
        // Raises the click directly, without a pointer, so this works even if something lies over
        // the button; ClickOn is the one that tests for that.
        ButtonNamed(lobby->GameObject(), "StartGame").onClick.Raise();
        StepFrames(2);
    }
    // Takes a way out of the game: the frames it sends, then the menu entered once with its interstitial.
    void ExpectLeaves(const std::function<void()>& take, const std::vector<int>& frames) {
        // The totals are taken before the action, so earlier visits to the menu and earlier frames
        // do not count.
        const auto sent = socket->sent.size();
        const int menus = MenuEntries(), ads = Interstitials();
        take();
        StepFrames(2);
        // The list has to match in full and in order: an extra frame fails as surely as a missing
        // one.
        EXPECT_EQ(SentCodes(sent), frames);
        EXPECT_TRUE(Current<Canvas::MenuCanvas>());
        EXPECT_EQ(MenuEntries(), menus + 1);
        EXPECT_EQ(Interstitials(), ads + 1);
        // Leaving also has to take the game down: neither its adapter nor its table may remain
        // behind the menu.
        EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
        EXPECT_EQ(screen->GameTableContent(), nullptr);
    }
    // The end of a game as the screen shows it: the end popup, "game_finished" with the start's values, and
    // the stored win count.
    void ExpectEnded(const Platform::Services::AnalyticsParams& finished, int winCount) {
        EXPECT_TRUE(EndPopupShown());
        // Exactly one such event over the whole test so far, so a second game in the same test
        // would not pass this.
        EXPECT_EQ(Events("game_finished"), Params{finished});
        // A count that was never stored reads as 0, so a test without a win passes 0.
        EXPECT_EQ(Platform::Storage::Settings::Instance().GetInt(RateUsPopup::CountKey, 0), winCount);
    }
    // The menu's placeholder interstitial waits for its close button, as a player would press it.
    void CloseInterstitial() {
        // Only roots whose name starts with PlaceholderAd qualify, so a Close button elsewhere in
        // the scene is left alone. Without such an overlay this just steps a frame.
        for (auto* overlay : Engine().GetScene().Roots())
            for (auto* button : overlay->GetComponentsInChildren<Platform::UI::Button>())
                if (button->GameObject().Name() == "Close" && overlay->Name().rfind("PlaceholderAd", 0) == 0)
                    button->onClick.Raise();
        StepFrames(1);
    }
    bool EndPopupShown() {
        auto& popup = screen->GameTableContent()->PopupEndGame();
        // The popup counts as shown when it sits exactly at its anchor, so a slide-in has to be
        // finished before this is asked.
        return popup.Rect().anchoredPosition == Platform::Vector2{0, 0};
    }

    // Created before the constructor body runs, so LogIn can hand it to the services; the test and
    // the game then share one recorder.
    std::shared_ptr<Platform::Services::RecordingAnalyticsSdk> analytics =
        std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    // These three belong to the scene and are only borrowed here. LogIn fills them once the scene
    // is built.
    Screens::ScreenSwitcher* switcher = nullptr;
    Canvas::GameplayCanvas* screen = nullptr;
    Services::Net::ServerClient* serverClient = nullptr;
};

} // namespace AppTests

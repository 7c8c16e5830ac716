// The game screen in the whole scene: a game against bots opened from the lobby and online games mirrored
// from the server over a scripted socket, frame by frame; every way out with the frames it sends; two games
// in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Miscs/SpeedItUpButton.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/OnlineGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "SceneFixture.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"

namespace {

using Gameplay::GameplayAdapter::OnlineGameplayStateAdapter;
using ZuzezNet::Bytes;

// Three seats: me (501, attacking with the ace of spades), Вася (502, defending), Оля (503). Ended: I and
// Оля have won, Вася is the loser.
std::string Snapshot(int gameId, bool ended = false) {
    const std::string me = R"({"Id": 501, "Name": "Гость 501"})", vasya = R"({"Id": 502, "Name": "Вася"})",
                      olya = R"({"Id": 503, "Name": "Оля"})";
    std::string slots;
    for (int i = 0; i < 6; ++i)
        slots += std::string(i ? ", " : "") + R"({"AttackerCard": null, "DefenderCard": null})";
    auto seat = [](const std::string& id, const std::string& cards, int state) {
        return R"({"PlayerId": )" + id + R"(, "Cards": )" + cards + R"(, "PlayerState": )" + std::to_string(state) + "}";
    };
    const std::string two = R"([{"Suit": 0, "Rank": 0}, {"Suit": 0, "Rank": 1}])";
    const std::string mine = ended ? "[]" : R"([{"Suit": 3, "Rank": 8}])";
    const std::string winners = ended ? seat(me, "[]", 1) + ", " + seat(olya, "[]", 1) : std::string();
    return R"({"GameId": )" + std::to_string(gameId) + R"(,
  "DeckData": {"Trump": 2, "HiddenCards": [{"Suit": 1, "Rank": 2}], "CurrentTrumpCard": {"Suit": 2, "Rank": 3}},
  "RoundData": {"Index": 3, "Players": {"MainAttacker": )" +
           me + R"(, "SupplyAttackers": [], "Defender": )" + vasya + R"(, "PassedPlayers": []},
    "FieldData": {"SlotDatas": [)" +
           slots + R"(]}, "OutStackCards": []},
  "Players": {"All": [)" +
           seat(me, mine, ended ? 1 : 0) + ", " + seat(vasya, two, 0) + ", " + seat(olya, ended ? "[]" : two, ended ? 1 : 0) +
           R"(], "OrderedWinners": [)" + winners + R"(]},
  "OutStackedCards": [], "NextRoundReady": false, "IsGameEnded": )" +
           (ended ? "true" : "false") + "}";
}

class GameScreenTest : public AppTests::SceneFixture {
protected:
    GameScreenTest() {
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
    static std::shared_ptr<const ZuzezCore::Data::GameplayData> Data(int gameId, bool ended = false) {
        namespace P = Services::Net::Parsing;
        return std::make_shared<const ZuzezCore::Data::GameplayData>(
            P::JsonReader::Deserialize<P::GameplayDataJsonResponse>(Snapshot(gameId, ended)).ToData());
    }
    std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> NewCache() {
        return std::make_shared<Gameplay::GameplayAdapter::CachedTimerNetValue>(*serverClient);
    }
    void OpenOnline(int gameId, std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> cache, int bet = 100) {
        std::vector<ZuzezNet::PlayerInfoData> enemies{ZuzezNet::PlayerInfoData(502, "Вася", 3, 900, 1, 2),
                                                      ZuzezNet::PlayerInfoData(503, "Оля", 5, 700, 4, 9)};
        switcher->Switch<Canvas::GameplayCanvas>(std::make_shared<const Canvas::Args::OnlineGameStartedArgs>(
            Data(gameId), enemies, false, false, bet, std::move(cache)));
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
    DialogWindow::DialogExit& ExitDialog() {
        return *screen->GameTableContent()->GameObject().GetComponentInChildren<DialogWindow::DialogExit>(true);
    }
    Platform::UI::Button& ButtonNamed(Platform::SceneObject& under, const std::string& name) {
        for (auto* button : under.GetComponentsInChildren<Platform::UI::Button>(true))
            if (button->GameObject().Name() == name) return *button;
        throw std::runtime_error("no button " + name);
    }

    Screens::ScreenSwitcher* switcher = nullptr;
    Canvas::GameplayCanvas* screen = nullptr;
    Services::Net::ServerClient* serverClient = nullptr;
};

TEST_F(GameScreenTest, ALocalGameFromTheLobbyAndTheBackKeysExitDialog) {
    switcher->Switch<Canvas::SinglePlayerLobbyCanvas>(nullptr);
    StepFrames(1);
    auto* lobby = Engine().GetScene().FindComponent<Canvas::SinglePlayerLobbyCanvas>(true);
    ButtonNamed(lobby->GameObject(), "StartGame").onClick.Raise();
    StepFrames(2);
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    ASSERT_NE(dynamic_cast<Gameplay::GameplayAdapter::LocalGameplayStateAdapter*>(screen->GameplayStateAdapter()),
              nullptr);
    EXPECT_EQ(Count("GStat: started single game with 2 players"), 1);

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
    const auto sent = socket->sent.size();
    dialog.exit->onClick.Raise();
    StepFrames(2);
    EXPECT_EQ(SentCodes(sent), std::vector<int>{29});
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());
    EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
    EXPECT_EQ(screen->GameTableContent(), nullptr);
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
    for (auto* seat : table.TablePlayers())
        if (seat->GameObject().ActiveSelf()) EXPECT_TRUE(seat->ShowProgressBar());
    EXPECT_EQ(table.SpeedItUpButton().CurrentState(), Miscs::SpeedItUpButton::State::Clicked);
}

TEST_F(GameScreenTest, WithAnEmptyCacheALateTimerCountsTwiceAndNoneInFiveSecondsLeavesItBuffering) {
    auto cache = NewCache();
    OpenOnline(900, cache);
    StepSeconds(1);
    Timer(502);
    StepFrames(3);
    EXPECT_EQ(Count("Start timer to Вася at minute 12 and seconds 30 for 30 seconds"), 2);

    auto quiet = NewCache();
    screen->ForceQuit();
    StepFrames(2);
    OpenOnline(901, quiet);
    StepSeconds(5.2);
    Timer(503);
    StepFrames(3);
    EXPECT_EQ(Count("Start timer to Оля at minute 12 and seconds 30 for 30 seconds"), 1);
    EXPECT_EQ(quiet->Value().size(), 1u); // not disposed: it still buffers for its creator
}

TEST_F(GameScreenTest, AReplayStillWaitingWhenTheGameIsLeftEndsQuietly) {
    auto cache = NewCache();
    OpenOnline(900, cache);
    StepFrames(2);
    screen->ForceQuit();
    StepFrames(2);
    Timer(502);
    StepSeconds(1);
    EXPECT_EQ(Count("Start timer to Вася at minute 12 and seconds 30 for 30 seconds"), 0);
    const auto errors = log.Lines(Platform::LogLevel::Error);
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& l) { return l.find("Player not found") != std::string::npos; }));
}

TEST_F(GameScreenTest, PhrasesStopsAndWinsOfTheServerAndMyChatButton) {
    OpenOnline(900, NewCache());
    StepFrames(2);
    Push(60, Join(Bytes{151}, ZuzezNet::IntData(502).GetBytes()));
    StepFrames(1);
    EXPECT_EQ(screen->GameplayStateAdapter()->PlayerView(502).CurrentSayPhrase(), std::optional<std::uint8_t>(151));
    Timer(502);
    Push(81, ZuzezNet::IntData(502).GetBytes());
    StepFrames(1);
    EXPECT_EQ(Count("Stop timer to Вася"), 1);
    Push(62, Join(ZuzezNet::IntData(180).GetBytes(), ZuzezNet::IntData(503).GetBytes()));
    StepFrames(1);
    EXPECT_EQ(Count("Player win: 503 with sum 180"), 1);

    const auto sent = socket->sent.size();
    ChatSystem::SayButton::Say(152);
    StepFrames(1);
    ASSERT_EQ(SentCodes(sent), std::vector<int>{48});
    EXPECT_EQ(socket->sent[sent], ZuzezNet::Message(48, Join(Bytes{152}, ZuzezNet::IntData(0).GetBytes())).GetBytes());
}

TEST_F(GameScreenTest, TheWaysOutOfAnOnlineGameSendTheirFrames) {
    // The exit dialog: LeaveRoom, then the adapter's LeaveGame and LeaveRoom.
    OpenOnline(900, NewCache());
    StepFrames(2);
    BackKey();
    auto sent = socket->sent.size();
    ExitDialog().exit->onClick.Raise();
    StepFrames(2);
    EXPECT_EQ(SentCodes(sent), (std::vector<int>{29, 1, 29}));
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());

    // The end popup's leave button: the two leave messages of the adapter only.
    OpenOnline(910, NewCache());
    StepFrames(2);
    Push(49, ZuzezNet::StringData(Snapshot(910, true)).GetBytes());
    StepSeconds(0.5);
    auto& end = screen->GameTableContent()->PopupEndGame();
    sent = socket->sent.size();
    end.Exit();
    StepFrames(2);
    EXPECT_EQ(SentCodes(sent), (std::vector<int>{1, 29}));
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());

    // A lost connection: the no-connection screen, whose back button opens the menu on a cleared stack.
    OpenOnline(920, NewCache());
    StepFrames(2);
    socket->Close();
    StepFrames(2);
    EXPECT_EQ(Count("Disconnect handled go to no connection"), 1);
    ASSERT_TRUE(Current<Screens::Canvas::NoInternetConnectionCanvas>());
    EXPECT_EQ(screen->GameplayStateAdapter(), nullptr);
    switcher->CurrentScreen()->Back();
    StepFrames(1);
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());
    EXPECT_EQ(switcher->Stack().size(), 1u);
}

TEST_F(GameScreenTest, TwoGamesInARowLeaveNothingOfTheFirstBehind) {
    OpenOnline(900, NewCache());
    StepFrames(2);
    auto firstGroup = screen->GameTableContent()->OnWinPopupsGroup();
    screen->ForceQuit();
    StepSeconds(1);
    EXPECT_TRUE(firstGroup->IsDisposed());

    OpenOnline(901, NewCache());
    StepFrames(2);
    BackKey();
    const auto sent = socket->sent.size();
    ExitDialog().exit->onClick.Raise();
    StepFrames(2);
    // One exit leaves once and opens the menu once.
    EXPECT_EQ(SentCodes(sent), (std::vector<int>{29, 1, 29}));
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());
}

TEST(OnlinePot, TheBetTimesTheSeatsStaysInTheCoinRange) {
    EXPECT_EQ(OnlineGameplayStateAdapter::PotOf(100, 3), 300);
    EXPECT_EQ(OnlineGameplayStateAdapter::PotOf(std::numeric_limits<std::int32_t>::max(), 4),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(OnlineGameplayStateAdapter::PotOf(-50, 3), 0);
}

} // namespace

/*
 * Drives the opponent search screen through a scripted network interface, so that joins,
 * departures, game states and user data arrive exactly when a test raises them. A search starts
 * with Open and ends in one of three ways: an online game, a game against bots or a step back. The
 * fixture records the first two as a screen switch and the third as "Back". Many of the tests
 * concern overlaps, where a fetch is still unanswered while the wait runs out, the player leaves
 * or another search begins. User data entered in net.users before a join is answered at once,
 * while other ids stay pending until AnswerUserData or FailUserData is called.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Random.h"
#include "Platform/Services/Analytics.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/WrongArgsException.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"

using Canvas::Args::GameCanvasArgs;
using Canvas::Args::LocalGameStartedArgs;
using Canvas::Args::OnlineGameStartedArgs;
using Screens::Canvas::SearchPlayerCanvas;
using ZuzezNet::PlayerInfoData;

namespace {

// Builds the game state a server would send, with the players in the order of the given ids, empty
// hands and game id 77. The order matters, because the stored opponents must follow it.
std::shared_ptr<const ZuzezCore::Data::GameplayData> State(std::vector<std::int32_t> ids) {
    ZuzezCore::Data::Players::PlayersData players;
    for (auto id : ids)
        players.All.emplace_back(ZuzezCore::Data::PlayerIdData(id, "p" + std::to_string(id)),
                                 std::vector<ZuzezCore::CardData>{}, ZuzezCore::Data::Players::PlayerState::InGame);
    auto state = std::make_shared<ZuzezCore::Data::GameplayData>();
    state->GameId = 77;
    state->Players = players;
    return state;
}

class SearchTest : public TestSupport::UiFixture {
protected:
    SearchTest() {
        // A fixed seed keeps random choices the same from run to run.
        Platform::Random::InitState(3);
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() =
            std::make_shared<Platform::Services::RecordingAttributionSdk>();
        Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>().Construct(auth.Handle());
        // The id is set after the handle has gone to GameStatistics, yet events carry user_id 5,
        // so the handle reads the live stub. Id 5 in a game state is therefore the player and not
        // an opponent.
        auth.id = 5;
        auth.name = "Я";
        screen = &SearchPlayerCanvas::Build(*canvas);
        screen->SetContext(std::make_shared<const SearchPlayerCanvas::SearchContext>(&enemies, auth.Handle(), &avatars,
                                                                                     net.Handle(), &bots, &flow));
        screen->AttachTo(parent, std::make_shared<const Canvas::AbstractCanvas::Context>());
        screen->Init();
        // Keeps the short name of the requested screen and its arguments, so a test can check both
        // that a single switch happened and which kind of game it opened.
        requests = screen->ScreenRequested().Subscribe(
            [this](Screens::ScreenType type, const Canvas::AbstractCanvas::ArgsPtr& args) {
                switches.emplace_back(type.ShortName());
                lastArgs = args;
                // The switcher hides the screen within the request.
                screen->Disactivate();
            });
        backs = screen->BackRequest().Subscribe([this] {
            switches.emplace_back("Back");
            screen->Disactivate();
        });
        flow.instant = true;
    }
    // Clears the recorded calls first, so counts in a test cover this search and not the request
    // made during Init. Transferability is true and attack-one false, which is why the recorded
    // call reads "RequestGame 3 True False 100".
    void Open(int players = 3, int bet = 100) {
        net.calls.clear();
        screen->Activate(std::make_shared<const GameCanvasArgs>(players, true, false, bet));
    }
    // Counts visible icons that hold a player id. Shown counts the visible ones whether taken or
    // not, so Shown minus Seated is the number of free seats.
    int Seated() {
        int n = 0;
        for (auto& icon : screen->Scene().playerLobbyIcons)
            n += icon->GameObject().ActiveSelf() && icon->Id() ? 1 : 0;
        return n;
    }
    int Shown() {
        int n = 0;
        for (auto& icon : screen->Scene().playerLobbyIcons)
            n += icon->GameObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    bool Logged(const std::string& line) {
        // Takes one copy of the lines, so that both iterators belong to the same container. The
        // comparison is with a whole line, not a part of it.
        auto lines = log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int Pot() { return screen->Scene().moneySafe->CurrentSum(); }
    // Raises the server's event synchronously. With the id present in net.users the seat is filled
    // before Join returns; otherwise a user data query is left open.
    void Join(std::int32_t id) { net.events.PlayerAddedToLobby.Raise(ZuzezNet::IntData(id)); }
    void Leave(std::int32_t id) { net.events.PlayerRemovedFromLobby.Raise(ZuzezNet::IntData(id)); }

    Tolvix::Framework::Nodes::NodeBehaviour<>* parent =
        &root->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
    std::shared_ptr<Platform::Services::RecordingAnalyticsSdk> analytics =
        std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    TestSupport::ScriptedNetApi net;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::FakeBotProvider bots;
    TestSupport::FakeMoneyFlow flow;
    Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies enemies{"session_enemies"};
    SearchPlayerCanvas* screen = nullptr;
    std::vector<std::string> switches;
    Canvas::AbstractCanvas::ArgsPtr lastArgs;
    // Declared last and therefore destroyed first, before the list and the arguments that their
    // handlers write to.
    System::Subscription requests, backs;
};

TEST_F(SearchTest, ASearchForThreeSeatsThePlayerAndAsksForAGameEveryTwoSecondsOfRealTime) {
    EXPECT_EQ(net.Count("RequestFakeTime"), 1); // asked once the context arrived
    // At five times the speed the two clocks drift apart quickly, so a repeat interval measured in
    // game time would show up as extra requests.
    Engine().SetTimeScale(5);
    Open(3, 100);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(Seated(), 1);
    // The whole list is compared, so the order of the three requests is fixed too, as is the
    // absence of any other call.
    EXPECT_EQ(net.calls,
              (std::vector<std::string>{"RequestFakeTime", "RequestGame 3 True False 100", "RequestAverageAwaitTime"}));
    EXPECT_TRUE(Logged("GStat: Searched game with 3 players"));
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().name, "game_search_started");
    EXPECT_EQ(analytics->events.back().params, (Platform::Services::AnalyticsParams{{"user_id", 5},
                                                                                    {"players_count", 3},
                                                                                    {"transferability", true},
                                                                                    {"atack_one", false},
                                                                                    {"player_bet", 100}}));
    StepFrames(1); // 0.083 s of game time at five times the speed
    EXPECT_EQ(Pot(), 0);
    StepFrames(1); // past 0.1 s of game time: the own bet goes into the pot
    EXPECT_EQ(Pot(), 100);
    // Two frames have already passed, about 0.03 s, so this stops at about 1.96 s, just short of
    // the two second repeat. The next 0.1 s goes past it and brings the second request.
    StepSeconds(1.93);
    EXPECT_EQ(net.Count("RequestGame 3 True False 100"), 1);
    StepSeconds(0.1);
    EXPECT_EQ(net.Count("RequestGame 3 True False 100"), 2);
}

TEST_F(SearchTest, JoinsTakeAFreeSeatAndABetAndDeparturesGiveThemBack) {
    // The data is ready before the join, so the seat can be checked straight after it without
    // stepping a frame.
    net.users.emplace(8, PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    Open(3, 200);
    StepSeconds(0.2);
    Join(8);
    EXPECT_EQ(Seated(), 2);
    StepSeconds(0.2);
    // The player's 200 and the joiner's 200 make 400. After the departure the pot has to fall back
    // to 200.
    EXPECT_EQ(Pot(), 400);
    Leave(8);
    EXPECT_EQ(Seated(), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Pot(), 200);
    // A departure of an id that holds no seat is dropped with an error line.
    Leave(99);
    EXPECT_TRUE(Logged("No seat holds player 99"));
}

// A full lobby means that the game is about to start, so both ways out are ignored and no
// LeaveRoom reaches the server.
TEST_F(SearchTest, WithEverySeatTakenNeitherTheBackKeyNorTheLeaveButtonLeaves) {
    net.users.emplace(8, PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    Open(2);
    Join(8);
    screen->Back();
    screen->Scene().leave->onClick.Raise();
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(net.Count("LeaveRoom"), 0);
    // A join with no free seat left is an error line, never a seat.
    net.users.emplace(9, PlayerInfoData(9, "Дима", 2, 900, 1, 2));
    Join(9);
    EXPECT_TRUE(Logged("No free seat for Дима 9"));
    EXPECT_EQ(Seated(), 2);
}

TEST_F(SearchTest, LeavingWithAFreeSeatLeavesTheRoomTwiceAndNoLoopSurvives) {
    // Taken before the search starts, as the baseline that the number of pending waits must return
    // to after leaving.
    auto before = Engine().PendingWaits();
    Open(3);
    StepFrames(2);
    screen->Scene().leave->onClick.Raise();
    EXPECT_EQ(switches, std::vector<std::string>{"Back"});
    // The button's leave, then the deactivation's, while it was still waiting.
    EXPECT_EQ(net.Count("LeaveRoom"), 2);
    // Open cleared the calls, so one of these was sent at the start of the search and the other on
    // leaving.
    EXPECT_EQ(net.Count("RequestFakeTime"), 2);
    StepFrames(2);
    EXPECT_EQ(Engine().PendingWaits(), before);
    // Five seconds is more than twice the repeat interval, so a request loop still alive would
    // have asked for a game again.
    StepSeconds(5);
    EXPECT_EQ(net.Count("RequestGame 3 True False 100"), 1);
}

TEST_F(SearchTest, TheServersWaitRunsOutIntoAGameAgainstBots) {
    // The wait is announced before the search opens, so the screen has to remember it. With 10 s
    // nothing may happen at 9.9 s, and the bot game must be open by 10.1 s.
    net.events.AwaitTimeBeforeFakeGame.Raise(10);
    Open(3);
    StepSeconds(9.9);
    EXPECT_TRUE(switches.empty());
    StepSeconds(0.2);
    ASSERT_EQ(switches, std::vector<std::string>{"GameplayCanvas"});
    auto args = std::dynamic_pointer_cast<const LocalGameStartedArgs>(lastArgs);
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(args->IsFake);
    // Three seats less the player's own leave two for bots.
    EXPECT_EQ(args->BotPlayers.size(), 2u);
    EXPECT_TRUE(args->Transferability);
    EXPECT_FALSE(args->AttackOne);
    EXPECT_EQ(net.Count("LeaveRoom"), 1); // the fallback's; the deactivation found the search over
    // A state that arrives now opens nothing more.
    net.events.DrawGame.Raise(State({5, 8}));
    StepFrames(2);
    EXPECT_EQ(switches.size(), 1u);
}

TEST_F(SearchTest, AGameStartFetchesOnlyTheOpponentsNotSeenAndStoresThemInTheStatesOrder) {
    net.users.emplace(8, PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    Open(3);
    Join(8);
    // Of the ids 9, 5 and 8, 5 is the player and 8 was fetched when it joined, so only 9 is
    // queried. The start stays pending until that answer comes, which is why no switch has
    // happened yet.
    net.events.DrawGame.Raise(State({9, 5, 8}));
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(net.userDataQueries, (std::vector<std::int32_t>{8, 9}));
    net.AnswerUserData(PlayerInfoData(9, "Дима", 2, 500, 0, 1));
    StepFrames(1);
    ASSERT_EQ(switches, std::vector<std::string>{"GameplayCanvas"});
    auto args = std::dynamic_pointer_cast<const OnlineGameStartedArgs>(lastArgs);
    ASSERT_NE(args, nullptr);
    ASSERT_EQ(args->Players.size(), 2u);
    // Дима, id 9, comes first although his data arrived last: the order is that of the state and
    // not of the answers.
    EXPECT_EQ(args->Players[0].Name().String(), "Дима");
    EXPECT_EQ(args->Players[1].Name().String(), "Оля");
    EXPECT_EQ(args->GameplayData->GameId, 77);
    EXPECT_NE(args->CachedTimerNetValue, nullptr);
    EXPECT_EQ(enemies.Enemies(), args->Players);
    // The handler deactivates the screen here as well, but a search that ended in an online game
    // must not leave the room the game is played in.
    EXPECT_EQ(net.Count("LeaveRoom"), 0);
}

TEST_F(SearchTest, AStateWhileNotSearchingChangesNothing) {
    // The screen is initialised and listening, but Open was not called, so the state must cause
    // neither a switch nor a query.
    net.events.DrawGame.Raise(State({5, 8}));
    StepFrames(1);
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(net.userDataQueries.empty());
}

TEST_F(SearchTest, OneUserDataQueryPerIdPerSearchEvenWhileAJoinsFetchIsInFlight) {
    Open(3);
    Join(8);
    // The join's query for 8 is still unanswered when the state names the same player. The start
    // has to wait for that answer instead of asking again, and the single answer below is enough
    // to open the game.
    net.events.DrawGame.Raise(State({5, 8}));
    EXPECT_EQ(net.userDataQueries, std::vector<std::int32_t>{8});
    net.AnswerUserData(PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    StepFrames(2);
    EXPECT_EQ(switches, std::vector<std::string>{"GameplayCanvas"});
    EXPECT_EQ(net.userDataQueries, std::vector<std::int32_t>{8});
}

TEST_F(SearchTest, AGameThatArrivesAfterThePlayerHasLeftNeverOpens) {
    Open(3);
    net.events.DrawGame.Raise(State({5, 8}));
    // The pending start refuses leaving; the screen can still be closed by other means.
    screen->Back();
    EXPECT_TRUE(switches.empty());
    // Deactivation has to cancel the pending start. Otherwise the late answer would open a game
    // over whichever screen came next.
    screen->Disactivate();
    net.AnswerUserData(PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    StepFrames(2);
    EXPECT_TRUE(switches.empty());
}

TEST_F(SearchTest, AJoinFetchedDuringOneSearchNeverFillsASeatInTheNext) {
    Open(3);
    Join(8);
    // Ends the first search with the query for 8 unanswered. The answer arrives in the second
    // search, where 8 has not joined, so the player must remain the only one seated.
    screen->Scene().leave->onClick.Raise();
    Open(3);
    net.AnswerUserData(PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    StepFrames(2);
    EXPECT_EQ(Seated(), 1);
}

TEST_F(SearchTest, AnAbandonedStartLeavesAScreenThatCanBeLeft) {
    net.users.emplace(8, PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    Open(2);
    Join(8);
    net.events.DrawGame.Raise(State({5, 8, 9}));
    // Player 8 is known, but the data of 9 fails, so the list of opponents cannot be completed and
    // the start is given up.
    net.FailUserData(9);
    StepFrames(2);
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(enemies.Enemies().empty()); // the stored opponents keep their old value
    EXPECT_FALSE(screen->Awaiting());
    // Both seats are still taken, which would normally block leaving. After a failed start the
    // screen must let the player out, or there would be no way off it.
    screen->Back();
    EXPECT_EQ(switches, std::vector<std::string>{"Back"});
}

TEST_F(SearchTest, AStateThatArrivesJustBeforeTheWaitRunsOutOpensTheOnlineGameAlone) {
    net.events.AwaitTimeBeforeFakeGame.Raise(1);
    Open(2);
    // The state comes at 0.95 s of a 1 s wait, and the next step ends at 1.15 s, so the wait
    // expires in the middle of the fetch.
    StepSeconds(0.95);
    net.events.DrawGame.Raise(State({5, 8}));
    StepSeconds(0.2); // the wait runs out while the opponent's data is fetched
    EXPECT_TRUE(switches.empty());
    net.AnswerUserData(PlayerInfoData(8, "Оля", 4, 900, 1, 2));
    StepFrames(2);
    EXPECT_EQ(switches, std::vector<std::string>{"GameplayCanvas"});
    EXPECT_NE(std::dynamic_pointer_cast<const OnlineGameStartedArgs>(lastArgs), nullptr);
    // The fallback to bots leaves the room, so a count of zero shows that it did not run alongside
    // the online start.
    EXPECT_EQ(net.Count("LeaveRoom"), 0);
}

TEST_F(SearchTest, ArgumentsOtherThanASearchAreRefusedBeforeAnythingIsAsked) {
    // Drops the request recorded during Init, before the search is tried with no arguments.
    net.calls.clear();
    EXPECT_THROW(screen->Activate(nullptr), Canvas::Args::WrongArgsException);
    EXPECT_EQ(net.Count("RequestGame 2 False False 100"), 0);
    EXPECT_FALSE(screen->Awaiting());
}

} // namespace

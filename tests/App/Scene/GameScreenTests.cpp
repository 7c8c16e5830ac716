// The game screen in the whole scene: a game against bots opened from the lobby and online games mirrored
// from the server over a scripted socket, frame by frame; every way out with the frames it sends; two games
// in a row.
#include <gtest/gtest.h>

#include <limits>

#include "GameScreenFixture.h"

namespace {

using AppTests::GameScreenTest;
using AppTests::Snapshot;
using Gameplay::GameplayAdapter::OnlineGameplayStateAdapter;
using Gameplay::ViewLogic::GameplayViews::GameEndResult;
using ZuzezNet::Bytes;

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

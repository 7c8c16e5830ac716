// Whole games against bots on the headless table: the local player is scripted and plays the first move
// the rules allow, through the pointer, until the end popup.
#include <gtest/gtest.h>

#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Player/V2/PlugPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/DebugVisualizer.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/LocalGameStage.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameTable.h"
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/Tools/Logs/EmptyLogger.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/ScriptedTablePlayer.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"

namespace {

using Gameplay::GameplayAdapter::Debugging::LocalGameStage;
using ZuzezCore::CardData;

// Serves the reminder test alone. The stage shows its own toasts through the NotifyPopup of the
// fixture, so whatever lands here was sent by the reminder.
class RecordingNotifyPopupLocal final : public UI::Popups::INotifyPopup {
public:
    void Notify(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Keeps the bare messages in order and drops the tag and the parameters. The fixture shares
// ownership with the stage, so the lines can still be read once the game is over.
class RecordingLogger final : public ZuzezCore::Logging::Logger::ILogger {
public:
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable*, const std::string& message,
             const ZuzezCore::Logging::Logger::LogParams*) override {
        lines.push_back(message);
    }
    std::vector<std::string> lines;
};

// Builds the services once for each test; Open then puts a new stage on the same canvas, so one
// test may play several games in turn. Opening steps no frames: time moves only when a test steps
// it.
class WholeGameTest : public TestSupport::UiFixture {
protected:
    WholeGameTest() {
        auto& services = Platform::UI::DefaultControls::CreateRect(*canvas, "Services", {}, {1920, 1080});
        audio = &services.AddComponent<Platform::Audio::AudioSource>();
        toasts = &Popups::NotifyPopup::Build(*canvas);
        // Id 0 and this name have to agree with the identity given to the scripted player below,
        // since both stand for the same seat. The tests address a bot by a negative id, such as
        // -1.
        auth.id = 0;
        auth.name = "Я";
    }

    // The stage belongs to an object in the scene, so the reference is good until that object is
    // destroyed. The drag test passes a seed of its own; the other tests take the default.
    LocalGameStage& Open(int bots, Gameplay::GameplayAdapter::LocalGameSeed seed = {}) {
        auto& object = Platform::UI::DefaultControls::CreateRect(*canvas, "Stage", {}, {1920, 1080});
        auto& stage = object.AddComponent<LocalGameStage>();
        LocalGameStage::Dependencies deps;
        deps.AudioSource = audio;
        deps.Auth = auth.Handle();
        deps.AvatarLoader = &avatars;
        deps.NotifyPopup = toasts;
        deps.MoneyFlow = &money;
        deps.Logger = logger;
        Canvas::Args::LocalGameStartedArgs args(provider.GetRandomBots(bots), false, false, false);
        stage.Open(deps, args, seed);
        return stage;
    }

    // One move of the scripted player, if it is my turn to do something; true when one was made.
    bool PlayFirstAllowed(LocalGameStage& stage) { return player.PlayFirstAllowed(*stage.Content(), *stage.Adapter()); }

    // Plays one game to its end: true when the end popup was asked for.
    bool PlayToTheEnd(LocalGameStage& stage, double limitSeconds = 1500) {
        // The limit is counted on the real clock of the engine, not in game time, so a larger time
        // scale fits more play into it. It turns a stalled game into a failed test instead of an
        // endless loop.
        const double end = Engine().RealTime() + limitSeconds;
        while (Engine().RealTime() < end && stage.EndResults() == 0) {
            // Steps fewer frames while waiting for the others, so that my next turn is noticed
            // soon, and twice as many after a move, so that its effects can play out before the
            // rules are asked again.
            if (!PlayFirstAllowed(stage))
                StepFrames(3, 1.0 / 30);
            else
                StepFrames(6, 1.0 / 30);
        }
        // A second end result would have these ten frames to arrive. The check for exactly 1
        // therefore fails on a timeout, which leaves 0, and on a doubled ending, which gives 2.
        StepFrames(10, 1.0 / 30);
        return stage.EndResults() == 1;
    }

    Platform::Audio::AudioSource* audio = nullptr;
    Popups::NotifyPopup* toasts = nullptr;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::FakeMoneyFlow money;
    TestSupport::FakeBotProvider provider{{0.2f, 0.4f}};
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    // The callbacks go to Click and Drag of this fixture, so a scripted move takes the same way
    // through the pointer as a user's and also exercises hit testing and dragging.
    TestSupport::ScriptedTablePlayer player{
        {0, "Я"},
        [this](Platform::Vector2 at) { Click(at); },
        [this](Platform::Vector2 from, Platform::Vector2 to, int steps) { Drag(from, to, steps); }};
};

} // namespace

TEST_F(WholeGameTest, SeatsAndSixCardsAreOnTheTableBeforeTheGameIsAttached) {
    auto& stage = Open(3);
    auto& adapter = *stage.Adapter();
    EXPECT_NO_THROW(adapter.MeTablePlayer());
    EXPECT_EQ(adapter.ActualData().Players.All.size(), 4u);
    for (const auto& p : adapter.ActualData().Players.All)
        EXPECT_EQ(p.Cards.size(), 6u);
    EXPECT_FALSE(stage.Content()->MoneySafe().GameObject().ActiveSelf());
}

TEST_F(WholeGameTest, ScriptedPlayerPlaysAWholeGameAgainstThreeBotsToTheEndPopup) {
    Engine().SetTimeScale(5);
    auto& stage = Open(3);
    ASSERT_TRUE(PlayToTheEnd(stage));
    // Guards against a game that ended without me: the end popup alone would not show that the
    // scripted player took part.
    EXPECT_GT(player.Moves(), 3);
    // The drawing loop's stop at the game's end is one line on the debug channel, not an error.
    const auto finished = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("Finished") != std::string::npos; });
    };
    EXPECT_EQ(finished(log.Lines(Platform::LogLevel::Error)), 0);
    const auto infos = log.Lines(Platform::LogLevel::Info);
    // The exact comparison here and the substring count below both have to give 1. Together they
    // say that the one info line mentioning the word is this very text, with nothing added and no
    // second variant.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "System.Exception: Finished"), 1);
    EXPECT_EQ(finished(infos), 1);
    // rfind from position 0 can match only at the start, which makes this a prefix test: a line
    // with the same words further on is not counted.
    auto wins = std::count_if(logger->lines.begin(), logger->lines.end(),
                              [](const std::string& l) { return l.rfind("Player win ", 0) == 0; });
    EXPECT_EQ(wins, 1);
    stage.Leave();
    StepFrames(2);
    // The test itself set the scale to 5, so a value of 1 shows that leaving the game put it back.
    EXPECT_FLOAT_EQ(Engine().TimeScale(), 1);
}

TEST_F(WholeGameTest, BotsThinkingLongerThanThePollNeverTryACardAlreadyPlayed) {
    // Thinking outlasts the 0.8 s poll, so several decisions of a bot are pending at once.
    provider.thinkRange->SetValue({2, 5});
    // Only the game runs faster; the proportion between thinking and polling stays as described
    // above if both are counted in game time.
    Engine().SetTimeScale(5);
    auto& stage = Open(3);
    ASSERT_TRUE(PlayToTheEnd(stage));
    const auto lines = log.Lines(Platform::LogLevel::Info);
    auto count = [&](const char* text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // Proves that the bots did attack and that attempts are logged at this level. Without it the
    // zero below would also hold for an empty log.
    EXPECT_GT(count("attemptAttack "), 0);
    EXPECT_EQ(count("Player has not card"), 0);
    stage.Leave();
    StepFrames(2);
}

// Plays game after game in one scene and compares the counts after each clean-up with those after
// the second game. A leak of even one object per game shows at the third game already, and the
// message names the game.
TEST_F(WholeGameTest, TwoHundredGamesLeaveSceneObjectsAndPendingWaitsFlat) {
    Engine().SetTimeScale(5);
    std::size_t objects = 0, waits = 0;
    // 200 games take about 20 s in a release build; under the sanitizers a tenth of them keeps the suite short.
#if defined(__SANITIZE_ADDRESS__)
    const int games = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The call to __has_feature sits in an inner #if because a preprocessor that lacks it could
    // not parse the call, even behind a defined() test in the same condition.
    const int games = 20;
#else
    const int games = 200;
#endif
#else
    const int games = 200;
#endif
    for (int game = 0; game < games; ++game) {
        auto& stage = Open(3);
        ASSERT_TRUE(PlayToTheEnd(stage)) << "game " << game;
        stage.Leave();
        // Open adds a stage object for each game, so it has to be destroyed here; otherwise the
        // object count would grow by the test's own doing.
        Engine().GetScene().Destroy(stage.GameObject());
        // Gives delayed work of the game that was left three seconds to run out before the
        // counting.
        StepSeconds(3, 1.0 / 30);
        // The baseline is taken after the second game, so that whatever is created once and kept,
        // during the first two, does not count as growth.
        if (game == 1) {
            objects = Engine().GetScene().ObjectCount();
            waits = Engine().PendingWaits();
        } else if (game > 1) {
            EXPECT_EQ(Engine().GetScene().ObjectCount(), objects) << "game " << game;
            // Waits may fall below the baseline but not rise above it, whereas the number of
            // objects has to match exactly.
            EXPECT_LE(Engine().PendingWaits(), waits) << "game " << game;
        }
        // Leaving sets the time scale back to 1, so the next game has to be sped up again.
        Engine().SetTimeScale(5);
    }
}

namespace {

// A parent with an empty context, there only because the reminder has to be attached to some node
// before it can run.
struct ReminderRoot : Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> {
    ZUZEZ_CONTEXTFUL_NAME("ReminderRoot")
};

} // namespace

// The delay is 5 s. The first cycle starts at 0 s and the second at 2 s, so they would fire at 5 s
// and 7 s. Silence at 6 s shows that the first is gone, and the single message at 7.2 s comes from
// the second. The repeat is due at about 12 s and is looked for at 12.4 s.
TEST_F(WholeGameTest, ReminderNudgesAfterItsDelayAndOneRestartReplacesTheOther) {
    auto& stage = Open(1);
    StepSeconds(4);
    auto haptics = std::make_shared<Platform::Services::RecordingHaptics>();
    Platform::Services::IHaptics::SetCurrent(haptics);
    RecordingNotifyPopupLocal toastsSeen;
    ReminderRoot root;
    auto reminder = std::make_shared<Gameplay::NotifyYourTurnAndDisturber>();
    auto* me = &stage.Adapter()->MeTablePlayer();
    Gameplay::NotifyYourTurnAndDisturber::Params params;
    params._delayForStartPulsing = 5;
    reminder->AttachTo(&root, std::make_shared<Gameplay::NotifyYourTurnAndDisturber::Context>(
                                  audio, &toastsSeen, Platform::RefOf(&stage.Content()->PassButton()),
                                  Gameplay::GameplayAdapter::Func<Gameplay::TableViewPlayer::MeTablePlayerView*()>(
                                      [me] { return me; }),
                                  params));
    reminder->RestartCycle();
    StepSeconds(2);
    reminder->RestartCycle();
    StepSeconds(4);
    EXPECT_TRUE(toastsSeen.messages.empty()) << "the first cycle was cancelled";
    StepSeconds(1.2);
    EXPECT_EQ(toastsSeen.messages, std::vector<std::string>{"Ваш Ход"});
    EXPECT_GE(haptics->lightImpacts, 1);
    StepSeconds(5.2);
    EXPECT_EQ(toastsSeen.messages.size(), 2u) << "the reminder repeats";

    stage.Adapter()->Dispose(); // no more drawing: the bubble keeps what it is told
    me->Say(255);
    // Each wait from here on is longer than the 5 s delay, so a cycle that was still alive would
    // add a third message. The second wait also catches one that merely skipped a turn.
    StepSeconds(5.2);
    EXPECT_EQ(toastsSeen.messages.size(), 2u) << "after \"Я пас!\" the cycle ends without a reminder";
    StepSeconds(6);
    EXPECT_EQ(toastsSeen.messages.size(), 2u);
    // Ends the reminder while the popup and the root, both locals handed over by address, still
    // exist.
    reminder->Dispose();
}

// Calls the view logic directly instead of playing to a win. The button is hidden before each win,
// so that the Show(true) after it has something to change and tells a working button from a
// disabled one.
TEST_F(WholeGameTest, MyWinSwitchesThePassButtonOffForGoodAndTheEndPopupKeepsTheCongratulationShut) {
    auto& stage = Open(1);
    StepSeconds(3);
    auto& adapter = *stage.Adapter();
    auto& logic = *adapter.GameplayViewLogic();
    auto& button = stage.Content()->PassButton();
    button.Show(false);
    logic.PlayerWin(&adapter.PlayerView(-1));
    button.Show(true);
    EXPECT_TRUE(button.IsShown()) << "another's win changes nothing";
    button.Show(false);
    logic.PlayerWin(&adapter.MeTablePlayer());
    // Asked for in the same frame as the win, before any time has passed for the congratulation to
    // open. The 3 s stepped below would give a pending one its chance to appear.
    stage.Content()->OnWinPopupsGroup()->ShowPopupEndGame(
        {ZuzezNet::PlayerInfoData(0, "Я", 1, 1, 1, 1), ZuzezNet::PlayerInfoData(-1, "Аня", 1, 1, 1, 1)});
    button.Show(true);
    EXPECT_FALSE(button.IsShown()) << "disabled for the rest of the game";
    StepSeconds(3);
    EXPECT_FALSE(stage.Content()->CongratulationsWinPopup().Shown());
    EXPECT_THROW(logic.PlayerWin(nullptr), System::ArgumentNullException);
}

TEST_F(WholeGameTest, ViewLogicNamesWhatIsMissingOfASeat) {
    auto& stage = Open(1);
    auto& logic = *stage.Adapter()->GameplayViewLogic();
    // Passes one view in both roles and returns the text of the exception, or an empty string when
    // nothing is thrown, so that a missing exception shows up as a plain mismatch.
    auto message = [&](Gameplay::TableViewPlayer::PlayerView* view) -> std::string {
        try {
            logic.UpdateAttackerAndDefender(view, view);
        } catch (const System::NullReferenceException& e) { return e.what(); }
        return "";
    };
    EXPECT_EQ(message(nullptr), "Player is null");
    // With one bot only two seats are taken, so the view at index 3 exists but has no player data.
    // That is a different failure from a null view, and it names the object.
    auto* unused = stage.Content()->TablePlayers()[3];
    EXPECT_EQ(message(unused), "Player data is null for player " + unused->GameObject().Name());
    auto* me = &stage.Adapter()->MeTablePlayer();
    auto* bot = &stage.Adapter()->PlayerView(-1);
    // The attacker comes first and the defender second. The same two views are then swapped, so
    // the mode of the button must follow my place in the call.
    logic.UpdateAttackerAndDefender(bot, me);
    EXPECT_EQ(stage.Content()->PassButton().CurrentMode(),
              Screens::Canvas::Gameplay::UI::PassButtonView::Mode::Defender);
    logic.UpdateAttackerAndDefender(me, bot);
    EXPECT_EQ(stage.Content()->PassButton().CurrentMode(),
              Screens::Canvas::Gameplay::UI::PassButtonView::Mode::Attacker);
}

TEST_F(WholeGameTest, ADraggedCardBecomesAnAttackAndTheBotAnswers) {
    // A deal in which I open the game.
    std::optional<Gameplay::GameplayAdapter::LocalGameSeed> found;
    // Tries seeds 1 to 59 and stops at the first whose deal makes me the main attacker. A fixed
    // range keeps the choice the same on every run.
    for (std::uint32_t seed = 1; seed < 60 && !found; ++seed) {
        // Builds an equal but separate deck on each call. The probe game runs on one, and a shared
        // pointer to that deck would hand the stage cards already dealt from, so the stage gets
        // another.
        auto deck = [&] {
            ZuzezCore::Deck::Random r(seed);
            return std::make_shared<ZuzezCore::Deck>(ZuzezCore::Deck::Generate(ZuzezCore::CardSet(), r),
                                                     ZuzezCore::Deck::Random(seed + 1));
        };
        std::vector<std::shared_ptr<Player::V2::IPlayer>> seats{
            std::make_shared<Player::V2::PlugPlayer>(ZuzezNet::PlayerInfoData(0, "Я", 1, 1, 1, 1)),
            std::make_shared<Player::V2::PlugPlayer>(ZuzezNet::PlayerInfoData(-1, "Аня", 1, 1, 1, 1))};
        // The probe exists only to read who opens. It gets the same deck and the same constant
        // function as the stage will, so what it shows should hold for the real game too.
        auto probe = Gameplay::GameplayAdapter::ConstructAndRun(seats, {false, false, 6, 6},
                                                                {deck(), [](std::size_t) { return 0; }});
        if (probe->Snapshot()->RoundData.Players.MainAttacker.Id == 0)
            found = Gameplay::GameplayAdapter::LocalGameSeed{deck(), [](std::size_t) { return 0; }};
    }
    // Stops here if no seed fits, because *found below needs a value.
    ASSERT_TRUE(found);
    auto& stage = Open(1, *found);
    StepSeconds(3); // the first trump show
    const auto hand = stage.Adapter()->ReadonlyTable()->Snapshot()->Players.WithId(0).Cards;
    // The opening attack on an empty table may be made with any card, so the first in hand will
    // do. The point comes back empty if the card cannot be grabbed, hence the check before it is
    // used.
    auto from = TestSupport::ScriptedTablePlayer::GrabPoint(*stage.Content(), hand.front());
    ASSERT_TRUE(from);
    Drag(*from, stage.Content()->FightTableView().GetSlot(0).Position(), 6);
    // Read with no further stepping after the drag, before the bot has had time to change the
    // table.
    auto after = stage.Adapter()->ReadonlyTable()->Snapshot();
    ASSERT_TRUE(after->RoundData.FieldData.SlotDatas[0].AttackerCard);
    EXPECT_EQ(after->RoundData.FieldData.SlotDatas[0].AttackerCard->ThrowerId, 0);
    const auto attack = after;
    StepSeconds(3);
    // Compares whole snapshots by value, since which answer the bot gives depends on its hand; any
    // change after my attack counts.
    EXPECT_NE(*stage.Adapter()->ReadonlyTable()->Snapshot(), *attack) << "the bot covered or took";
}

namespace {
// An empty parent node, needed only to attach the visualizer factory.
struct VisualizerRoot final : Tolvix::Framework::Nodes::NodeBehaviour<> {};
} // namespace

TEST_F(WholeGameTest, VisualizerFollowsTheRolesAndLetsALeftGameGo) {
    auto& stage = Open(1);
    auto& rootObject = Platform::UI::DefaultControls::CreateRect(*canvas, "Visualizers", {}, {10, 10});
    auto& root = rootObject.AddComponent<VisualizerRoot>();
    auto& factory = rootObject.AddComponent<Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory>();
    factory.AttachTo(&root, std::make_shared<Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory::Context>(
                                Gameplay::GameplayAdapter::Debugging::DebugVisualizerParams{0.2f}));
    auto& visualizer = factory.GetNewVisualizer(stage.Adapter());
    StepSeconds(1);
    EXPECT_EQ(visualizer._attacker.Get(), &stage.Adapter()->GetMainAttacker());
    EXPECT_EQ(visualizer._defender.Get(), &stage.Adapter()->GetDefender());
    // A shared pointer here would itself keep the adapter alive and make the expiry check below
    // fail.
    std::weak_ptr<Gameplay::GameplayAdapter::LocalGameplayStateAdapter> weak = stage.Adapter();
    stage.Leave();
    StepSeconds(1);
    EXPECT_TRUE(weak.expired()) << "the visualizer holds the adapter weakly";
    // Destroyed after the adapter has gone, so the second stepped above and this teardown both run
    // without a game to look at.
    Engine().GetScene().Destroy(visualizer.GameObject());
    StepFrames(2);
}

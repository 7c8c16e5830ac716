// The event-based game view: the start on the first snapshot, and each reaction reporting what changed
// between snapshots to the gameplay view logic of a real adapter on the headless table.
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"
#include "Scripts/Player/V2/PlugPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ChainViews.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/EventBased/GameplayEvents.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/EventBased/GameplayView.h"
#include "Scripts/Tools/Logs/EmptyLogger.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Snapshots.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"

using namespace FlowTests;
using namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews;
using Gameplay::GameplayAdapter::AbstractGameplayStateAdapter;
using Gameplay::TableViewPlayer::PlayerView;
using Mode = Screens::Canvas::Gameplay::UI::PassButtonView::Mode;
using SeatMap = Gameplay::GameplayAdapter::PlayerViews;

namespace {

// Feeds hand-built snapshots to the reactions of the event-based view and checks what reaches the
// seats, the field, the crown, the pass button and the popups. A reaction compares a snapshot with
// what it saw before, so a test usually sends a starting snapshot, changes the builder and sends
// it again; sending the same one twice shows whether a change is reported once or repeatedly. The
// first fixture lets a real adapter seat the players. The second builds a whole GameplayView whose
// start calls back into recording lambdas.
const PlayerIdData me{0, "Я"}, a{-1, "Аня"}, b{-2, "Борис"};
// Phrase numbers that Says returns for a defender giving up and for an attacker passing.
constexpr std::uint8_t Take = 254, Pass = 255;

// The phrase a seat's bubble shows, if it shows one.
std::optional<std::uint8_t> Says(const PlayerView& seat) {
    const auto& bubble = seat.bubbleImage->Data();
    // A hidden bubble counts as silent even if it still holds a phrase. Tests rely on this: they
    // hide a bubble and see whether the next snapshot shows it again.
    return bubble.IsShown ? bubble.SayPhrase : std::nullopt;
}

// Hands out copies of its public data, so an edit shows in the next call and not in a snapshot
// taken earlier.
class FixedTable final : public ZuzezCore::ITable {
public:
    ZuzezCore::Data::GameConfig GameConfig() const override { return {false, false, 6, 6}; }
    ZuzezCore::Data::GameplayData GameplayData() const override { return data; }
    std::shared_ptr<const ZuzezCore::Data::GameplayData> Snapshot() const override {
        return std::make_shared<const ZuzezCore::Data::GameplayData>(data);
    }
    // The empty subscription means that nobody is told about an edit; readers see it when they
    // next ask.
    System::Subscription StateUpdated(StateHandler) override { return {}; }
    ZuzezCore::Data::GameplayData StartNextRound() override { return data; }
    void Dispose() override {}
    ZuzezCore::Data::GameplayData data;
};

class TestAdapter final : public AbstractGameplayStateAdapter {
public:
    explicit TestAdapter(BaseGameplayStateAdapterContext context)
        : AbstractGameplayStateAdapter(std::move(context), {}) {}
    void Start(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& players,
               std::shared_ptr<Player::V2::IMyPlayer> mine, std::shared_ptr<ZuzezCore::IReadonlyTable> table) {
        // Starting is separate from construction, so the fixture can hold the adapter in a shared
        // pointer before the players are seated.
        Construct(players, std::move(mine), std::move(table), 0, true);
    }
};

// The bout rule of the tests: over when the flag says so.
class SettableNextRound final : public RoundFinishAndNextGameplayEvent::IValidNextRound {
public:
    ZuzezCore::GameTable::Valid::ValidResult Valid(const Input&) const override {
        // The input is ignored, so a test decides when a bout ends without having to build a
        // position that would end it.
        return over ? ZuzezCore::GameTable::Valid::ValidResult::ok
                    : ZuzezCore::GameTable::Valid::ValidResult(ZuzezCore::GameTable::Valid::ValidResult::Error("on"));
    }
    std::string_view FullName() const override { return "SettableNextRound"; }
    bool over = false;
};

// Me, Аня and Борис seated by a real adapter: I attack, Аня defends, each holds two non-trump cards. The
// adapter's own drawing is then switched off (its game id no longer matches), so only the reactions under
// test touch the table, while its role questions still read the table's snapshot.
class EventBasedTest : public TestSupport::UiFixture {
protected:
    EventBasedTest() {
        toasts = &Popups::NotifyPopup::Build(*canvas);
        // The same id and name as the human player below, which makes seat 0 the user's own.
        auth.id = 0;
        auth.name = "Я";
        content = &Gameplay::GameTableContent::Build(*canvas);
        // The user's own view is expected at the front of the list. It gets its context before the
        // adapter starts.
        auto* mine = dynamic_cast<Gameplay::TableViewPlayer::MeTablePlayerView*>(content->TablePlayers().front());
        mine->SetContext(std::make_shared<Gameplay::TableViewPlayer::MeTablePlayerView::Context>(
            &content->FightTableView(), toasts, &mapper, Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params{}));
        auto human = std::make_shared<Player::V2::LocalHumanPlayer>(ZuzezNet::PlayerInfoData(0, "Я", 1, 1, 1, 1));
        // The order is me, then a, then b; a later test leaves out a participant by picking
        // indexes 0 and 2.
        players = {human};
        for (const auto& id : {a, b})
            players.push_back(
                std::make_shared<Player::V2::PlugPlayer>(ZuzezNet::PlayerInfoData(id.Id, id.Name, 2, 1, 1, 1)));
        // Filled before Start, because the seats and their cards are set up from this table.
        table->data = Snapshot().Build();
        AbstractGameplayStateAdapter::BaseGameplayStateAdapterContext c;
        c.GameTableContent = Platform::RefOf(content);
        c.AudioSource = &canvas->AddComponent<Platform::Audio::AudioSource>();
        c.Auth = auth.Handle();
        c.AvatarLoader = &avatars;
        c.NotifyPopup = &notices;
        c.MoneyFlow = &money;
        c.OnGameEnded = ended;
        c.Logger = std::make_shared<EmptyLogger>();
        adapter = std::make_shared<TestAdapter>(c);
        adapter->Start(players, human, table);
        table->data.GameId = 999;
        // Gives work begun by Start time to run before a test looks at the table.
        StepFrames(2);
        std::map<std::int32_t, SeatMap::ViewRef> map;
        // The map refers to the adapter's own seat views, so what a reaction changes is what
        // Seat() shows to the test.
        for (const auto& id : {me, a, b})
            map[id.Id] = Platform::RefOf(&Seat(id));
        seats = std::make_unique<SeatMap>(std::move(map));
        // The value the property already holds is skipped, so published contains just the results
        // set during the test.
        results = ended->SubscribeWithSkipFirst([this](const auto& r) { published.push_back(r); });
    }
    // The game is left while its table still exists, as the game screen leaves it.
    void TearDown() override {
        // Comes before the base teardown, while the canvas and the seats used by the adapter still
        // exist.
        adapter->Dispose();
        UiFixture::TearDown();
    }

    static SnapshotBuilder Snapshot() {
        SnapshotBuilder s;
        s.trump = Suit::hearts;
        s.seats = {{me, {{Suit::clubs, Rank::C6}, {Suit::diamonds, Rank::C6}}},
                   {a, {{Suit::clubs, Rank::C7}, {Suit::diamonds, Rank::C7}}},
                   {b, {{Suit::clubs, Rank::C8}, {Suit::diamonds, Rank::C8}}}};
        s.mainAttacker = me;
        s.defender = a;
        s.supply = {b};
        return s;
    }
    // Builds a new snapshot for each call, so later changes to the builder cannot reach what a
    // reaction has already seen.
    void React(IGameplayEvent& reaction, const SnapshotBuilder& s) { reaction.React(s.Build(), *seats); }
    PlayerView& Seat(const PlayerIdData& id) { return adapter->PlayerView(id.Id); }
    const std::shared_ptr<Gameplay::ViewLogic::GameplayViewLogic>& Logic() { return adapter->GameplayViewLogic(); }
    Gameplay::FightTableView& Field() { return content->FightTableView(); }

    Popups::NotifyPopup* toasts = nullptr;
    Gameplay::GameTableContent* content = nullptr;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::FakeMoneyFlow money;
    RecordingNotifyPopup notices;
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus mapper;
    std::vector<std::shared_ptr<Player::V2::IPlayer>> players;
    std::shared_ptr<FixedTable> table = std::make_shared<FixedTable>();
    std::shared_ptr<AbstractGameplayStateAdapter::GameEnd> ended =
        std::make_shared<AbstractGameplayStateAdapter::GameEnd>();
    std::shared_ptr<TestAdapter> adapter;
    std::unique_ptr<SeatMap> seats;
    std::vector<Gameplay::ViewLogic::GameplayViews::GameEndResult> published;
    // Declared after published, so the handler is gone before the vector it writes to.
    System::Subscription results;
};

} // namespace

TEST_F(EventBasedTest, AnAttackerJoiningThePassersSaysPassOnceAndAGivingUpDefenderSaysTakeOnEverySnapshot) {
    PlayerPassTurnGameplayEvent passes(Logic());
    PlayerAdmitsDefeatGameplayEvent defeats(Logic());
    auto s = Snapshot();
    // The starting snapshot, with nobody among the passers, gives both reactions something to
    // compare with.
    for (auto* reaction : std::initializer_list<IGameplayEvent*>{&passes, &defeats})
        React(*reaction, s);
    EXPECT_FALSE(Says(Seat(me)));

    s.passed = {me};
    React(passes, s);
    EXPECT_EQ(Says(Seat(me)), Pass);

    s.passed = {me, a};
    // Without this the old bubble would still say Pass, and a second report could not be told from
    // the first.
    Seat(me).HideBubble();
    React(passes, s);
    EXPECT_FALSE(Says(Seat(me))) << "already reported";
    EXPECT_FALSE(Says(Seat(a))) << "the defender among the passers is no pass";
    React(defeats, s);
    EXPECT_EQ(Says(Seat(a)), Take);
    // Hidden for the same reason, but with the opposite outcome: giving up is reported for as long
    // as the defender is among the passers.
    Seat(a).HideBubble();
    React(defeats, s);
    EXPECT_EQ(Says(Seat(a)), Take) << "reported again on the repeated snapshot";
}

TEST_F(EventBasedTest, TheCrownAndThePassButtonFollowTheBoutsRoles) {
    PlayerUpdateAttackerAndDefenderGameplayEvent roles(Logic());
    auto s = Snapshot();
    React(roles, s);
    EXPECT_EQ(content->Crowner().Target(), &Seat(me)) << "built without a previous bout: the first snapshot reports";
    EXPECT_EQ(content->PassButton().CurrentMode(), Mode::Attacker);

    // Puts the crown on a wrong seat on purpose. If the unchanged roles were reported again, it
    // would go back to the main attacker.
    content->Crowner().SetCrownTo(Seat(b));
    React(roles, s);
    EXPECT_EQ(content->Crowner().Target(), &Seat(b)) << "same roles: nothing reported";

    s.mainAttacker = a;
    s.defender = me;
    s.supply = {b};
    table->data = s.Build(); // the adapter answers "am I the defender" from the source
    // The roles now differ from the last ones seen, so the crown moves to the new attacker and my
    // button changes to the defender's mode.
    React(roles, s);
    EXPECT_EQ(content->Crowner().Target(), &Seat(a));
    EXPECT_EQ(content->PassButton().CurrentMode(), Mode::Defender);
    EXPECT_TRUE(content->PassButton().IsShown());

    // Starts with this bout as already seen, so its first snapshot brings nothing new, unlike the
    // first one sent to the reaction above.
    PlayerUpdateAttackerAndDefenderGameplayEvent known(Logic(), s.Build().RoundData);
    content->Crowner().SetCrownTo(Seat(b));
    React(known, s);
    EXPECT_EQ(content->Crowner().Target(), &Seat(b)) << "the bout given at construction counts as seen";
}

TEST_F(EventBasedTest, EachWinnerIsReportedOnceInSeatOrder) {
    std::vector<PlayerView*> won;
    // The callback records the seats in the order of the reports, so one comparison covers both
    // the order and the absence of repeats.
    PlayerWinGameplayEvent wins(Logic(), [&](PlayerView& seat) { won.push_back(&seat); });
    auto s = Snapshot();
    s.seats[2].state = State::Winner;
    React(wins, s);
    React(wins, s);
    s.seats[0].state = State::Winner;
    s.seats[1].state = State::Winner;
    // Two new winners in one snapshot are reported by seat, me before a. The winner already known,
    // b, is not reported again, which gives b, me, a.
    React(wins, s);
    EXPECT_EQ(won, (std::vector<PlayerView*>{&Seat(b), &Seat(me), &Seat(a)}));
}

TEST_F(EventBasedTest, EachDepartureIsReportedOnceEvenWhenTheReportFails) {
    PlayerExitedGameplayEvent exits(Logic());
    auto s = Snapshot();
    React(exits, s);
    // Seat 0 is the user's own, so the report includes a notice to the user.
    s.seats[0].state = State::Disconnected;
    // The deck takes no cards back, so the report stops there.
    EXPECT_THROW(React(exits, s), System::NotImplementedException);
    EXPECT_EQ(notices.messages, (std::vector<std::string>{"У вас кончилось время"}));
    // The departure has to be marked as seen before the report is made. If it were marked
    // afterwards, the exception would prevent that, and this call would report and throw again.
    EXPECT_NO_THROW(React(exits, s));
    EXPECT_EQ(notices.messages.size(), 1u);
}

TEST_F(EventBasedTest, CardsNewOnTheFieldAreThrownFromTheirThrowersHandsAttackBeforeCover) {
    Events::PlayerThrowCardGameplayEvent throws(Logic());
    auto s = Snapshot();
    React(throws, s);
    // Read after the starting snapshot, which has an empty field and so takes no card from a hand.
    const int before = Seat(b).CardCount();
    s.Attack(0, {Suit::clubs, Rank::C8}, b.Id);
    React(throws, s);
    ASSERT_TRUE(Field().Slots()[0].IsSet());
    EXPECT_EQ(Field().Slots()[0].SetCard()->ShownCard(), CardData(Suit::clubs, Rank::C8));
    EXPECT_EQ(Seat(b).CardCount(), before - 1);

    // Two changes in one snapshot: a cover in slot 0 and a new attack in slot 1. The king is not
    // among the cards the defender was seated with; the face shown comes from the snapshot.
    s.Cover(0, {Suit::clubs, Rank::King}, a.Id).Attack(1, {Suit::diamonds, Rank::C8}, b.Id);
    React(throws, s);
    React(throws, s);
    ASSERT_TRUE(Field().Slots()[0].IsCovered());
    EXPECT_EQ(Field().Slots()[0].CoveredCard()->ShownCard(), CardData(Suit::clubs, Rank::King));
    EXPECT_TRUE(Field().Slots()[1].IsSet());
    // Two cards thrown by b over four snapshots. Throwing again on the repeat would have made it
    // three or more.
    EXPECT_EQ(Seat(b).CardCount(), before - 2) << "a repeated snapshot throws nothing";
}

TEST_F(EventBasedTest, AThrowAndAGivingUpResetTheSeatsCountdown) {
    Events::PlayerThrowCardGameplayEvent throws(Logic());
    PlayerAdmitsDefeatGameplayEvent defeats(Logic());
    auto s = Snapshot();
    React(throws, s);
    for (const auto& id : {a, b})
        Seat(id).SetCountDownTimer(10);
    StepSeconds(2.5);
    // The fill goes down in whole seconds: after 2.5 of 10 seconds two have been counted, so 8 /
    // 10 = 0.8 and not 0.75.
    EXPECT_FLOAT_EQ(Seat(b).TimerFill(), 0.8f);
    s.Attack(0, {Suit::clubs, Rank::C8}, b.Id);
    React(throws, s);
    EXPECT_FLOAT_EQ(Seat(b).TimerFill(), 1);
    EXPECT_FLOAT_EQ(Seat(a).TimerFill(), 0.8f) << "only the thrower's";
    s.passed = {a};
    React(defeats, s);
    EXPECT_FLOAT_EQ(Seat(a).TimerFill(), 1);
    StepSeconds(2);
    // The reset stops the countdown and does not restart it. A running one would have dropped to
    // 0.8 after two more seconds.
    EXPECT_FLOAT_EQ(Seat(a).TimerFill(), 1);
    EXPECT_FLOAT_EQ(Seat(b).TimerFill(), 1);
}

TEST(RoundFinishAndNext, ABoutIsDefendedUnlessItsDefenderGaveUp) {
    const struct {
        std::vector<PlayerIdData> passed;
        // What decides is whether the defender is among those who passed. Both attackers passing
        // leaves the bout defended, and the last case shows that the defender's place in the list
        // does not matter.
        bool defended;
    } cases[] = {{{}, true}, {{me, b}, true}, {{a}, false}, {{me, b, a}, false}};
    for (const auto& c : cases) {
        // The arguments are the main attacker, the supporting attackers, the defender and those
        // who passed.
        const ZuzezCore::Data::RoundPlayersData bout(me, {b}, a, c.passed);
        EXPECT_EQ(RoundFinishAndNextGameplayEvent::Defended(bout), c.defended) << bout.ToJson();
    }
}

TEST_F(EventBasedTest, WhenTheRuleEndsTheBoutTheTakerGetsTheFieldAndTheDeckIsAskedToDeal) {
    auto rule = std::make_shared<SettableNextRound>();
    RoundFinishAndNextGameplayEvent rounds(Logic(), Platform::RefOf(&content->Deck()), rule);
    Events::PlayerThrowCardGameplayEvent throws(Logic());
    auto s = Snapshot();
    s.Attack(0, {Suit::clubs, Rank::C8}, b.Id);
    // The round reaction does not put cards on the field, so the throw reaction has to lay the
    // card first.
    React(throws, s);
    s.passed = {a};
    React(rounds, s);
    // A repeated snapshot with the rule still refusing must leave the field alone, even though the
    // defender has given up.
    React(rounds, s);
    EXPECT_TRUE(Field().Slots()[0].IsSet()) << "the rule has not ended the bout";

    const int before = Seat(a).CardCount();
    rule->over = true;
    // The new bout has an empty field and no passers. That the defender gave up can therefore be
    // known just from the snapshot before it, which the reaction has to remember.
    auto next = Snapshot();
    // The exception comes from the deck at the end of the reaction. The field has been handed over
    // by then, as the checks below show.
    EXPECT_THROW(React(rounds, next), System::NotImplementedException) << "the deck does not deal";
    // The card needs time to travel from the field to the hand before the slots and the hand are
    // counted.
    StepSeconds(1);
    EXPECT_FALSE(Field().Slots()[0].IsSet());
    EXPECT_EQ(Seat(a).CardCount(), before + 1);
}

TEST_F(EventBasedTest, ABoutBeatenOffIsNotHandedToTheDefender) {
    auto rule = std::make_shared<SettableNextRound>();
    RoundFinishAndNextGameplayEvent rounds(Logic(), Platform::RefOf(&content->Deck()), rule);
    Events::PlayerThrowCardGameplayEvent throws(Logic());
    auto s = Snapshot();
    // The attack is covered, and below the attackers pass but the defender does not, so the bout
    // counts as defended.
    s.Attack(0, {Suit::clubs, Rank::C8}, b.Id).Cover(0, {Suit::clubs, Rank::King}, a.Id);
    React(throws, s);
    s.passed = {me, b};
    React(rounds, s);
    // Counted after the king has left the hand. An unchanged number at the end means that neither
    // field card came back.
    const int before = Seat(a).CardCount();
    rule->over = true;
    EXPECT_THROW(React(rounds, Snapshot()), System::NotImplementedException);
    StepSeconds(1);
    EXPECT_FALSE(Field().Slots()[0].IsSet()) << "the field is cleared for the discard pile";
    EXPECT_EQ(Seat(a).CardCount(), before);
}

TEST_F(EventBasedTest, TheEndIsReportedOnceAndAnyLaterSnapshotIsRefused) {
    // The participants are passed in because the result carries player profiles, which are looked
    // up by the ids in the snapshot.
    Events::GameFinishedGameplayEvent finish(Logic(), players);
    auto s = Snapshot();
    React(finish, s);
    // Two of the three seats win, which leaves me as the loser. Of the winners, a sits before b
    // and is the one named in the result.
    s.seats[1].state = State::Winner;
    s.seats[2].state = State::Winner;
    s.ended = true;
    React(finish, s);
    // Time for the result to be published before it is counted.
    StepSeconds(1);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(std::string(published[0].Winner.Name()), "Аня") << "the first winner in seat order";
    EXPECT_EQ(std::string(published[0].Loser.Name()), "Я");
    try {
        // An ordinary snapshot that does not end the game is refused too, so the reaction cannot
        // be used again for another game.
        React(finish, Snapshot());
        ADD_FAILURE() << "a snapshot after the end must be refused";
    } catch (const System::InvalidOperationException& e) { EXPECT_STREQ(e.what(), "Double finish is not allowed"); }
}

TEST_F(EventBasedTest, AnEndWithoutTheWinnersParticipantNamesTheMissingPlayer) {
    // Leaves out index 1, the participant for a, who is about to win.
    Events::GameFinishedGameplayEvent finish(Logic(), {players[0], players[2]});
    auto s = Snapshot();
    s.seats[1].state = State::Winner;
    s.ended = true;
    try {
        React(finish, s);
        ADD_FAILURE() << "no participant for the winner";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "Player not found " + a.ToJson());
    }
    // The failed lookup does not undo the end: it was marked before the players were searched, so
    // the same snapshot is refused the second time as well.
    EXPECT_THROW(React(finish, s), System::InvalidOperationException) << "the end was already taken";
}

namespace {

// A reaction that only counts.
struct CountingEvent final : IGameplayEvent {
    void React(const ZuzezCore::Data::GameplayData&, const SeatMap&) override { ++calls; }
    int calls = 0;
};

// Has no adapter: the view gets bare deck and field components, and its seating and trump
// callbacks write to vectors. What those vectors hold shows how far the start has come.
class GameplayViewTest : public TestSupport::UiFixture {
protected:
    GameplayViewTest() {
        auto s = StartSnapshot();
        table->data = s.Build();
        deck = &canvas->AddComponent<Gameplay::DeckView>();
        field = &canvas->AddComponent<Gameplay::FightTableView>();
        // Profiles by player id, from which the start finds those who take part in the bout. A
        // test can remove one before it calls View().
        for (const auto& id : {me, a, b})
            participants[id] =
                std::make_shared<Player::V2::PlugPlayer>(ZuzezNet::PlayerInfoData(id.Id, id.Name, 1, 1, 1, 1));
    }
    static SnapshotBuilder StartSnapshot() {
        SnapshotBuilder s;
        s.trump = Suit::sprades;
        s.seats = {{me, {}}, {a, {}}, {b, {}}};
        s.mainAttacker = me;
        s.defender = a;
        s.supply = {b};
        return s;
    }
    std::shared_ptr<GameplayView> View() {
        GameplayView::GameStarter starter(
            table, participants.at(me), Platform::RefOf(deck), Platform::RefOf(field), participants,
            [this](const std::vector<ZuzezNet::PlayerInfoData>& profiles) {
                // Keeps the order in which the start passes the profiles, since that order is what
                // the test checks.
                for (const auto& p : profiles)
                    seated.push_back(p.Name());
                // An empty map is enough, because the one reaction in use ignores its seats.
                return std::make_shared<SeatMap>(std::map<std::int32_t, SeatMap::ViewRef>{});
            },
            [this](Suit trump) { trumps.push_back(trump); });
        return std::make_shared<GameplayView>(std::move(starter),
                                              std::vector<std::shared_ptr<IGameplayEvent>>{counting});
    }
    // Asking for the player views throws until a start has completed, so the message serves as a
    // probe for that state. An empty string means that nothing was thrown.
    static std::string PlayerViewsError(const IGameView& view) {
        try {
            view.PlayerViews();
        } catch (const System::InvalidOperationException& e) { return e.what(); }
        return "";
    }
    std::size_t Errors(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines(Platform::LogLevel::Error))
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::shared_ptr<FixedTable> table = std::make_shared<FixedTable>();
    Gameplay::DeckView* deck = nullptr;
    Gameplay::FightTableView* field = nullptr;
    GameplayView::GameStarter::Players participants;
    // Shared with the view, so the test can read the number of calls after the frames have run.
    std::shared_ptr<CountingEvent> counting = std::make_shared<CountingEvent>();
    std::vector<std::string> seated;
    std::vector<Suit> trumps;
};

} // namespace

TEST_F(GameplayViewTest, RenderOnlyQueuesTheStartWhichSeatsTheBoutAndStopsAtTheDeck) {
    auto view = View();
    EXPECT_EQ(PlayerViewsError(*view), "Player views is not initialized");
    view->Render(table->data);
    EXPECT_TRUE(seated.empty()) << "nothing runs inside Render";
    StepFrames(1);
    // This is the order of the bout's roles and not of the seats, which would have given me, a, b.
    EXPECT_EQ(seated, (std::vector<std::string>{"Борис", "Я", "Аня"})) << "supply attackers, main attacker, defender";
    // The trump was set before the start stopped at the deck, so it is recorded although the start
    // did not complete.
    EXPECT_EQ(trumps, (std::vector<Suit>{Suit::sprades}));
    // The exception is raised in the queued job, so it ends up in the error log and not in the
    // test that steps the frame.
    EXPECT_EQ(Errors("NotImplementedException"), 1u);
    EXPECT_EQ(counting->calls, 0) << "no reaction runs before a start has completed";
    EXPECT_EQ(PlayerViewsError(*view), "Player views is not initialized");
}

TEST_F(GameplayViewTest, ABoutPlayerWithoutParticipantEndsTheStartBeforeSeating) {
    // Removes the supporting attacker. All profiles are looked up before the seating callback is
    // called, so not even the two known players are seated.
    participants.erase(b);
    auto view = View();
    view->Render(table->data);
    StepFrames(1);
    EXPECT_TRUE(seated.empty());
    EXPECT_EQ(Errors("KeyNotFoundException"), 1u);
}

TEST_F(GameplayViewTest, AViewGoneBeforeTheJobRunsDoesNothing) {
    auto view = View();
    view->Render(table->data);
    // Drops the test's only reference while the job is still queued. The job must not keep the
    // view alive or use it after this; the empty error log shows that it did not fail either.
    view.reset();
    StepFrames(1);
    EXPECT_TRUE(seated.empty());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

TEST_F(GameplayViewTest, ItSitsUnderTheChainsDecoratorsLikeTheDataBasedView) {
    auto view = View();
    // Lets through snapshots of game 1, the id of the fixture's own table, as the second half of
    // the test relies on.
    Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::OnlyWithIdGameView chain(view, 1);
    // The question about the player views passes through the decorator, and so does the view's
    // error.
    EXPECT_EQ(PlayerViewsError(chain), "Player views is not initialized");
    auto other = table->data;
    other.GameId = 2;
    chain.Render(other);
    StepFrames(1);
    EXPECT_TRUE(seated.empty()) << "another game's snapshot is dropped before the view";
    chain.Render(table->data);
    StepFrames(1);
    // The dropped snapshot must not have used up the start: the first matching one still seats all
    // three players.
    EXPECT_EQ(seated.size(), 3u);
}

// Participants: the local player, the network wrapper, bots, the decorators, the rosters, and the local
// table that ConstructAndRun builds from them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Core/Engine.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Scripts/Player/V2/LocalBotPlayer.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"
#include "Scripts/Player/V2/NetworkMyPlayer.h"
#include "Scripts/Player/V2/PlayerDecorators.h"
#include "Scripts/Player/V2/Players.h"
#include "Scripts/Player/V2/PlugPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameTable.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezNet/EmptyData.h"

using namespace Player::V2;
using Input = ZuzezCore::RoundPlayers::ClientInput;
using ZuzezCore::CardData;
using ZuzezCore::Rank;
using ZuzezCore::Suit;

namespace {

// Only the id and name vary between profiles, and they are the two values a participant's `Id()`
// is compared with.
ZuzezNet::PlayerInfoData Me(std::int32_t id = 7, std::string name = "Я") {
    return ZuzezNet::PlayerInfoData(id, name, 4, 900, 2, 5);
}

// Every move a participant sends, as the code and the payload's bytes.
class RecordingNetApi final : public TestSupport::FakeNetApi {
public:
    void AttackByCard(const ZuzezNet::CardData& card) override {
        Record(ZuzezNet::ClientMessageCode::AttackByCard, card);
    }
    void TranslateByCard(const ZuzezNet::CardData& card) override {
        Record(ZuzezNet::ClientMessageCode::TranslateByCard, card);
    }
    void DefendByCard(const ZuzezNet::ThrowCardData& data) override {
        Record(ZuzezNet::ClientMessageCode::DefendByCard, data);
    }
    void TryPassTurn() override { Record(ZuzezNet::ClientMessageCode::PassTurn, ZuzezNet::EmptyData()); }
    void RequestDrawGame() override { Record(ZuzezNet::ClientMessageCode::RequestDrawGame, ZuzezNet::EmptyData()); }

    // When set, sends are written to the same list as the test's "raised" entries, so their
    // relative order can be compared. It is not owned and may stay null, in which case only
    // `requests` is filled.
    std::vector<std::string>* order = nullptr;

private:
    void Record(ZuzezNet::ClientMessageCode code, const ZuzezNet::AbstractData& data) {
        requests.push_back({code, data.GetBytes()});
        if (order) order->push_back("send " + std::to_string(static_cast<int>(code)));
    }
};

// Despite its name this player throws nothing itself; the exceptions come from the subscribers the
// tests attach. It is the inner seat for the decorators: `Raise` plays a move by hand, and
// `Dispose` only counts. Since the event still works after disposal, silence from a decorator
// shows that the decorator cut its relay.
class ThrowingPlayer final : public IPlayer {
public:
    ZuzezNet::PlayerInfoData PlayerInfoData() const override { return Me(-1, "Бот"); }
    System::Subscription InputReceived(InputHandler handler) override { return event.Subscribe(std::move(handler)); }
    ZuzezCore::Data::PlayerIdData Id() const override { return {-1, "Бот"}; }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>&) override {}
    void Dispose() override { ++disposed; }
    void Raise(const Input& input) { event.Raise(input); }
    System::Event<void(const Input&)> event;
    int disposed = 0;
};

class ParticipantsTest : public TestSupport::EngineFixture {};

} // namespace

TEST_F(ParticipantsTest, LocalPlayerRaisesEachMoveAndKeepsTheIdentityOfItsProfile) {
    LocalHumanPlayer me(Me());
    me.AttackByCard({Suit::hearts, Rank::Ace}); // no subscriber: dropped without effect
    std::vector<Input> seen;
    auto sub = me.InputReceived([&](const Input& i) { seen.push_back(i); });
    me.AttackByCard({Suit::hearts, Rank::Ace});
    me.TranslateByCard({Suit::clubs, Rank::C6});
    me.DefendByCard({Suit::sprades, Rank::King}, 3);
    me.TryPassTurn();
    me.ManualInput(Input::disconnected);
    // Six moves were made but five arrive: the one before the subscription is not kept and
    // replayed to a later subscriber.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], Input(Input::AttemptAttack{{Suit::hearts, Rank::Ace}}));
    EXPECT_EQ(seen[1], Input(Input::AttemptTranslate{{Suit::clubs, Rank::C6}}));
    EXPECT_EQ(seen[2], Input(Input::AttemptDefend{{Suit::sprades, Rank::King}, 3}));
    EXPECT_EQ(seen[3], Input::pass);
    EXPECT_EQ(seen[4], Input::disconnected);
    EXPECT_EQ(me.Id(), ZuzezCore::Data::PlayerIdData(7, "Я"));
}

TEST_F(ParticipantsTest, NetworkPlayerSendsTheMoveRaisesItThenAsksForTheSnapshot) {
    RecordingNetApi net;
    std::vector<std::string> order;
    net.order = &order;
    auto local = std::make_shared<LocalHumanPlayer>(Me());
    NetworkMyPlayer player(local, net.Handle());
    auto sub = player.InputReceived([&](const Input&) { order.push_back("raised"); });

    player.TryPassTurn();
    player.DefendByCard({Suit::diamonds, Rank::C10}, 3);
    player.AttackByCard({Suit::sprades, Rank::Queen});
    player.TranslateByCard({Suit::clubs, Rank::C7});

    // Each move gives three entries: its own message, the local event, then message 51 asking for
    // the snapshot. The moves are 43 for pass, 42 for defend, 40 for attack and 41 for translate.
    EXPECT_EQ(order, (std::vector<std::string>{"send 43", "raised", "send 51", "send 42", "raised", "send 51",
                                               "send 40", "raised", "send 51", "send 41", "raised", "send 51"}));
    using B = ZuzezNet::Bytes;
    // Four moves with a snapshot request after each make eight, so the moves sit at the even
    // indices. A card is sent as suit then rank, for example 3, 6 for the queen of spades, and a
    // defence adds the slot. A pass has no payload.
    ASSERT_EQ(net.requests.size(), 8u);
    EXPECT_EQ(net.requests[0].payload, B{});
    EXPECT_EQ(net.requests[2].payload, (B{1, 4, 3})) << "diamonds, ten, slot 3";
    EXPECT_EQ(net.requests[4].payload, (B{3, 6}));
    EXPECT_EQ(net.requests[6].payload, (B{0, 1}));
    EXPECT_EQ(player.Id(), local->Id());

    player.Dispose();
    order.clear();
    // The inner player still works, but its move must be neither raised by the wrapper nor sent to
    // the server.
    local->TryPassTurn();
    EXPECT_TRUE(order.empty()) << "the relay ends with the disposal";
}

TEST_F(ParticipantsTest, DecoratorsHandleSubscriberFailuresEachTheirOwnWay) {
    // Plays a table that rejects everything but a pass, which lets the same subscriber show both
    // the failing and the accepted path.
    auto throwing = [](const Input& i) {
        if (!i.Is<Input::AttemptPass>()) throw System::InvalidOperationException("table says no");
    };
    { // the bot guard: one warning, the record dropped, later moves still reach the table
        auto bot = std::make_shared<ThrowingPlayer>();
        HandleInputErrorsPlayer guard(bot);
        std::vector<Input> seen;
        // Subscription order matters: the throwing handler runs first, so the attack is lost
        // before the second handler sees it. The pass goes through both, which leaves `seen` with
        // that one entry, and the exception never reaches the bot's `Raise`.
        auto a = guard.InputReceived(throwing);
        auto b = guard.InputReceived([&](const Input& i) { seen.push_back(i); });
        bot->Raise(Input::AttemptAttack{{Suit::hearts, Rank::C6}});
        bot->Raise(Input::pass);
        EXPECT_EQ(seen, std::vector<Input>{Input::pass});
        auto warnings = log.Lines(Platform::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "Bot error on input: {\"Id\":-1,\"Name\":\"Бот\"} "
                               "System.InvalidOperationException: table says no");
        guard.Dispose();
        EXPECT_EQ(bot->disposed, 1);
    }
    { // pass on error
        auto bot = std::make_shared<ThrowingPlayer>();
        PasserOnErrorPlayer passer(bot);
        std::vector<Input> seen;
        // The attack fails at this first handler, and the passer raises a pass in its place. This
        // handler accepts a pass, so the recorder after it sees the substitute and never the
        // attack.
        auto a = passer.InputReceived(throwing);
        auto b = passer.InputReceived([&](const Input& i) { seen.push_back(i); });
        bot->Raise(Input::AttemptAttack{{Suit::hearts, Rank::C6}});
        EXPECT_EQ(seen, std::vector<Input>{Input::pass});
        // This handler rejects a pass as well. If a failed pass were answered with another one,
        // the recorder would see more than one entry, and the exchange could go on without end.
        auto c = passer.InputReceived([](const Input&) { throw System::InvalidOperationException("no"); });
        seen.clear();
        bot->Raise(Input::pass);
        EXPECT_EQ(seen, std::vector<Input>{Input::pass}) << "a failed pass raises nothing further";
    }
    { // ignore input
        auto bot = std::make_shared<ThrowingPlayer>();
        IgnoreInputPlayer ignore(bot);
        int seen = 0;
        auto a = ignore.InputReceived([&](const Input&) { ++seen; });
        bot->Raise(Input::pass);
        EXPECT_EQ(seen, 0);
    }
    { // safe dispose: relay off first, then the seat
        auto bot = std::make_shared<ThrowingPlayer>();
        auto safe = PlayerExtensions::WithSafeDispose(bot);
        int seen = 0;
        auto a = safe->InputReceived([&](const Input&) {
            ++seen;
            // Checked inside the handler, so it would catch a move relayed after the seat had been
            // disposed. The `Raise` after the disposal still fires the bot's event, yet `seen`
            // stays at 1.
            EXPECT_EQ(bot->disposed, 0);
        });
        bot->Raise(Input::pass);
        safe->Dispose();
        bot->Raise(Input::pass);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(bot->disposed, 1);
    }
}

TEST_F(ParticipantsTest, RostersListMeFirstThenTheOpponentsInOrder) {
    TestSupport::FakeBotProvider bots;
    std::shared_ptr<LocalHumanPlayer> me;
    // The last argument is an output: the constructor creates the local player and hands it back
    // through `me`. The list holds that same object, so moves made on `me` are moves of the first
    // seat.
    Players local(Me(), bots.GetRandomBots(3), true, false, me);
    ASSERT_EQ(local.List().size(), 4u);
    EXPECT_EQ(local.List()[0], me);
    std::vector<std::string> names;
    for (const auto& p : local.List())
        names.push_back(p->Id().Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Я", "Аня", "Борис", "Вера"}));
    EXPECT_EQ(local.List()[2]->Id().Id, -2);
    // Bots are listed inside the error guard rather than bare, so a caller cannot cast an entry
    // straight to the bot type.
    EXPECT_NE(dynamic_cast<HandleInputErrorsPlayer*>(local.List()[1].get()), nullptr);
    for (const auto& p : local.List())
        p->Dispose();

    std::shared_ptr<LocalHumanPlayer> me2;
    // This overload takes ready opponent profiles and makes `PlugPlayer` seats of them, keeping
    // the ids and order given.
    Players online(
        Me(), {ZuzezNet::PlayerInfoData(11, "Оля", 1, 1, 1, 1), ZuzezNet::PlayerInfoData(12, "Пётр", 1, 1, 1, 1)}, me2);
    ASSERT_EQ(online.List().size(), 3u);
    EXPECT_EQ(online.List()[1]->Id(), ZuzezCore::Data::PlayerIdData(11, "Оля"));
    EXPECT_NE(dynamic_cast<PlugPlayer*>(online.List()[2].get()), nullptr);
}

TEST_F(ParticipantsTest, BotWithoutItsPartsFailsTheRoster) {
    std::shared_ptr<LocalHumanPlayer> me;
    EXPECT_THROW(Players(Me(), {nullptr}, false, false, me), System::NullReferenceException);
}

// A whole game of four bots on a seeded deck, stepped at the fast-forward's scale.
TEST_F(ParticipantsTest, ConstructAndRunPlaysFourBotsToTheEndWithBoutsTwoSecondsApart) {
    Engine().SetTimeScale(5);
    TestSupport::FakeBotProvider provider({0.5f, 1.5f}, {"Аня", "Борис", "Вера", "Глеб"});
    const ZuzezCore::Data::GameConfig config(false, false, 6, 6);
    std::vector<std::shared_ptr<IPlayer>> seats;
    for (const auto& profile : provider.GetRandomBots(4))
        seats.push_back(
            std::make_shared<HandleInputErrorsPlayer>(std::make_shared<LocalBotPlayer>(profile, 0.8f, config)));

    // Separate fixed seeds serve the generated card order and the deck's own generator, and the
    // picker below always returns 0, so the deal does not change from run to run.
    ZuzezCore::Deck::Random random(42);
    auto deck = std::make_shared<ZuzezCore::Deck>(ZuzezCore::Deck::Generate(ZuzezCore::CardSet(), random),
                                                  ZuzezCore::Deck::Random(43));
    auto table = Gameplay::GameplayAdapter::ConstructAndRun(seats, config, {deck, [](std::size_t) { return 0; }});
    ASSERT_EQ(table->GameplayData().Players.All.size(), 4u);
    for (const auto& p : table->GameplayData().Players.All)
        EXPECT_EQ(p.Cards.size(), 6u);

    std::optional<double> readyAt;
    int lastBout = table->GameplayData().RoundData.Index;
    std::vector<double> gaps;
    // A gap runs from the first snapshot that says the next round is ready to the one with a new
    // bout index. Ready at 10.0 and a new index at 12.0 gives 2.0. The index is checked first, so
    // the old bout's time is stored and cleared before the new bout can set its own.
    auto sub = table->StateUpdated([&](const ZuzezCore::Data::GameplayData& d) {
        if (d.RoundData.Index != lastBout) {
            if (readyAt) gaps.push_back(Engine().Time() - *readyAt);
            readyAt.reset();
            lastBout = d.RoundData.Index;
        }
        // Several snapshots may report the same ready state, and only the first one sets the time.
        // The final bout is left out because no other follows it.
        if (d.NextRoundReady && !readyAt && !d.IsGameEnded) readyAt = Engine().Time();
    });
    // The frame limit makes a game that gets stuck fail at the assertion below instead of hanging
    // the test run.
    for (int frame = 0; frame < 60 * 600 && !table->GameplayData().IsGameEnded; ++frame)
        StepFrames(1);
    ASSERT_TRUE(table->GameplayData().IsGameEnded);
    ASSERT_GT(gaps.size(), 3u);
    for (double gap : gaps) {
        // The small tolerance covers rounding in the clock. Above two seconds, three frames are
        // allowed, each worth five at this time scale.
        EXPECT_GE(gap, 2.0 - 1e-6);
        EXPECT_LE(gap, 2.0 + 3 * Frame * 5);
    }
    auto lines = log.Lines(Platform::LogLevel::Info);
    auto inputs = std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("Input from player: ", 0) == 0; });
    EXPECT_GT(inputs, 10);
    for (const auto& seat : seats)
        seat->Dispose();
}

TEST_F(ParticipantsTest, BotsBuiltFromReactiveRangesThinkForTheRangeAsItIsAtEachDecision) {
    using Range = Platform::Reactive::ReactiveProperty<Data::FloatRange>;
    // The test keeps shared ownership of both ranges, so it can change a value while the bots are
    // using it. Equal ends make the first thought last exactly three seconds.
    auto think = std::make_shared<Range>(Data::FloatRange{3, 3});
    auto between = std::make_shared<Range>(Data::FloatRange{0.05f, 0.1f});
    const ZuzezCore::Data::GameConfig config(false, false, 6, 6);
    std::vector<std::shared_ptr<IPlayer>> seats;
    for (const auto& [id, name] : {std::pair<int, const char*>{-1, "Аня"}, {-2, "Борис"}})
        seats.push_back(std::make_shared<HandleInputErrorsPlayer>(
            std::make_shared<LocalBotPlayer>(Me(id, name), think, between, 0.8f, config)));
    EXPECT_EQ(seats[1]->Id(), ZuzezCore::Data::PlayerIdData(-2, "Борис"));
    auto table = Gameplay::GameplayAdapter::ConstructAndRun(seats, config);
    auto inputs = [this] {
        const auto lines = log.Lines(Platform::LogLevel::Info);
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("Input from player: ", 0) == 0; });
    };
    StepSeconds(2.9);
    EXPECT_EQ(inputs(), 0) << "three seconds of thought before the first move";
    // Steps frame by frame and stops at the first logged move, so the range is changed right after
    // it and not at some later point in the bots' thinking.
    for (int frame = 0; frame < 60 * 3 && inputs() == 0; ++frame)
        StepFrames(1);
    const auto first = inputs();
    ASSERT_GT(first, 0);
    // The answer to that move is decided at the next poll, at most 0.8 s on; under the old range it would
    // come 3 s after that poll.
    think->SetValue({0.1f, 0.1f});
    // A poll at most 0.8 s away plus 0.1 s of thought comes to 0.9 s, which fits in 1.2 s. Under
    // the old range the answer would need at least 3 s, so the two cases cannot be confused.
    StepSeconds(1.2);
    EXPECT_GT(inputs(), first) << "the next decision already thinks for the new range";
    for (const auto& seat : seats)
        seat->Dispose();
}

TEST_F(ParticipantsTest, LocalTableLogsAcceptedMovesExactlyAndNoneForARefusedOne) {
    // A thinking time of 100 keeps the bot from moving during the test, so the input lines can
    // come only from the local player.
    TestSupport::FakeBotProvider provider({100, 100});
    std::shared_ptr<LocalHumanPlayer> me;
    Players roster(Me(0, "Я"), provider.GetRandomBots(1), false, false, me);
    ZuzezCore::Deck::Random random(5);
    auto deck = std::make_shared<ZuzezCore::Deck>(ZuzezCore::Deck::Generate(ZuzezCore::CardSet(), random),
                                                  ZuzezCore::Deck::Random(6));
    auto table = Gameplay::GameplayAdapter::ConstructAndRun(roster.List(), {false, false, 6, 6},
                                                            {deck, [](std::size_t) { return 0; }});
    // `data` is a copy, so `myCards` still refers to the hand as it was dealt. The expected text
    // below needs the card's JSON after that card has been played.
    auto data = table->GameplayData();
    const bool meAttacks = data.RoundData.Players.MainAttacker.Id == 0;
    const auto& myCards = data.Players.WithId(0).Cards;
    // Clears what the deal logged, so the counts below cover just the two moves that follow. Who
    // attacks depends on the deal, and each branch makes one refused move and then one accepted
    // move.
    log.Sink().Clear();
    if (meAttacks) {
        me->DefendByCard(myCards[0], 0); // not the defender: refused
        me->AttackByCard(myCards[0]);
    } else {
        me->AttackByCard(myCards[0]); // not the attacker: refused
        me->TryPassTurn();
    }
    std::vector<std::string> inputLines;
    for (const auto& l : log.Lines(Platform::LogLevel::Info))
        if (l.rfind("Input from player: ", 0) == 0) inputLines.push_back(l);
    // One line for two moves: a refused move never gets an "Input from player: " line, though the
    // rule check still writes its own.
    ASSERT_EQ(inputLines.size(), 1u);
    if (meAttacks)
        EXPECT_EQ(inputLines[0], "Input from player: {\"Id\":0,\"Name\":\"Я\"} attemptAttack " + myCards[0].ToJson());
    else
        EXPECT_EQ(inputLines[0], "Input from player: {\"Id\":0,\"Name\":\"Я\"} attemptPass");
    EXPECT_GT(log.Lines(Platform::LogLevel::Info).size(), 2u) << "the rule check logs every move";
    for (const auto& seat : roster.List())
        seat->Dispose();
}

TEST_F(ParticipantsTest, DisposedBotsLeaveNoPendingWaitsBehind) {
    StepFrames(2);
    // Measured after two frames so that the engine's own waits have settled. Each later game is
    // compared with this same number, so a single wait left by the first game would also show in
    // the next ones.
    const auto baseline = Engine().PendingWaits();
    TestSupport::FakeBotProvider provider({0.2f, 0.6f});
    for (int game = 0; game < 3; ++game) {
        std::shared_ptr<LocalHumanPlayer> me;
        Players roster(Me(0, "Я"), provider.GetRandomBots(3), false, false, me);
        auto table = Gameplay::GameplayAdapter::ConstructAndRun(roster.List(), {false, false, 6, 6});
        StepSeconds(3);
        // Proves that the bots really are waiting on something at this point; without it the
        // equality after disposal could hold for a game that never started.
        EXPECT_GT(Engine().PendingWaits(), baseline);
        for (const auto& seat : roster.List())
            seat->Dispose();
        StepSeconds(8); // the last polls and thinks run once, then nothing is rescheduled
        EXPECT_EQ(Engine().PendingWaits(), baseline) << "game " << game;
    }
}

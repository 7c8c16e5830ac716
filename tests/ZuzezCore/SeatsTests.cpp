/*
 * Puts seats in front of a hand-made table position and compares the inputs they raise with the
 * ones expected. In the RuledClient tests a fake client raises a move, the wrapper checks it
 * against the bound table, and the move either reaches the subscriber or stops there, leaving a
 * log line if the log is enabled. In the BotClient tests nobody raises moves: the test advances a
 * manual scheduler, whose jobs poll the table and later act on what they saw. A seat has to be
 * bound before it can act on a position. The last test covers the bot's thinking time alone.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/FakeClient.h"
#include "TestSupport/ZuzezCore/ManualScheduler.h"
#include "TestSupport/ZuzezCore/Positions.h"
#include "ZuzezCore/GameTable/GamePlayers/Client/BotClient.h"
#include "ZuzezCore/GameTable/GamePlayers/Client/Decorator/RuledClient.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::GameTable::GamePlayers::Client::BotClient;
using ZuzezCore::GameTable::GamePlayers::Client::Decorator::RuledClient;
using ZuzezCore::GameTable::ValidAction::ValidActions;
using ZuzezCore::PlayerInput::Bot::BotDelay;
using Input = RoundPlayers::IClient::Input;

namespace {
const CardData c6 = Card(Suit::clubs, Rank::C6), c7 = Card(Suit::clubs, Rank::C7), c8 = Card(Suit::clubs, Rank::C8),
               c9 = Card(Suit::clubs, Rank::C9), c10 = Card(Suit::clubs, Rank::C10),
               d9 = Card(Suit::diamonds, Rank::C9), d7 = Card(Suit::diamonds, Rank::C7),
               h6 = Card(Suit::hearts, Rank::C6), s7 = Card(Suit::sprades, Rank::C7);

// A table that shows a fixed position.
class FixedTable final : public IReadonlyTable {
public:
    // Takes the position by value, so a test may go on editing its own Position without touching a
    // table built earlier.
    explicit FixedTable(Position position) : position(std::move(position)) {}
    Data::GameConfig GameConfig() const override { return Data::GameConfig(true, false, 6, 6); }
    // The snapshot is taken anew at each call. A test can therefore change the position after
    // Bind, and the next check or poll sees the change.
    Data::GameplayData GameplayData() const override { return position.Snapshot(); }
    Position position;
};

// Keeps the lines in the order they were logged, so tests can look at the latest one with back().
class Lines final : public Logging::Logger::ILog {
public:
    void Log(const std::string& message) override { lines.push_back(message); }
    std::vector<std::string> lines;
};

// A opens against B, C supplies.
Position Opening() {
    Position p;
    // The number is the seat's id, followed by its hand. Seat 1 can attack with c6 or c7, seat 2
    // can beat both with c8, and the two sevens of seat 3 fit only once a seven is on the field.
    p.seats = {{1, {c6, c7}}, {2, {c8, c9, c10}}, {3, {d7, s7}}};
    p.supply = {3};
    return p;
}

// A rule-checked client with both ends open to the test: moves go in through seat, and those that
// pass the checks come out in raised.
struct Ruled {
    std::shared_ptr<FakeClient> seat;
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    std::shared_ptr<RuledClient> client;
    std::vector<Input> raised;
    // Declared last so that it is destroyed first, while raised, which the callback writes to,
    // still exists.
    System::Subscription subscription;

    explicit Ruled(int id) : seat(MakeClient(id, P(id).Name)) {
        client = std::make_shared<RuledClient>(seat, ValidActions::Default(Data::GameConfig(true, false, 6, 6)), log);
        // The callback holds this, so the object must stay at its address for as long as it is
        // subscribed. The tests build it in place and don't copy it.
        subscription = client->InputReceived([this](const Input& input) { raised.push_back(input); });
    }
};
} // namespace

// Without a table there is nothing to check a move against. The attack is logged with an error and
// the pass without any result, and neither reaches the subscriber.
TEST(RuledClient, BeforeBindCardMovesAreRefusedAndPassesDropped) {
    Ruled a(1);
    a.seat->Raise(Input::AttemptAttack{c6});
    a.seat->Raise(Input::pass);
    EXPECT_TRUE(a.raised.empty());
    ASSERT_EQ(a.log->lines.size(), 2u);
    EXPECT_EQ(a.log->lines[0], R"(attemptAttack {"Id":1,"Name":"A"} (Result error: No look))");
    EXPECT_EQ(a.log->lines[1], R"(pass {"Id":1,"Name":"A"})");
}

TEST(RuledClient, DisconnectedIsRaisedBeforeItIsLogged) {
    Ruled a(1);
    // A count the log can't have here, so the 0 expected below also proves that the callback ran.
    std::size_t linesWhenRaised = 99;
    auto s = a.client->InputReceived([&](const Input&) { linesWhenRaised = a.log->lines.size(); });
    a.seat->Raise(Input::disconnected);
    EXPECT_EQ(linesWhenRaised, 0u);
    ASSERT_EQ(a.raised.size(), 1u);
    EXPECT_EQ(a.raised[0], Input::disconnected);
    EXPECT_EQ(a.log->lines.back(), R"(disconnected {"Id":1,"Name":"A"})");
}

TEST(RuledClient, AcceptedMovesTravelOnAndRefusedOnesStop) {
    Ruled a(1), b(2);
    auto table = std::make_shared<FixedTable>(Opening());
    a.client->Bind(table);
    b.client->Bind(table);
    EXPECT_EQ(a.seat->bindCount, 1);
    EXPECT_EQ(a.client->Id(), P(1));

    a.seat->Raise(Input::AttemptAttack{c6});
    // ASSERT rather than EXPECT: it leaves the test before raised[0] could index an empty vector.
    ASSERT_EQ(a.raised.size(), 1u);
    EXPECT_EQ(a.raised[0], Input(Input::AttemptAttack{c6}));
    EXPECT_EQ(a.log->lines.back(), R"(attemptAttack {"Id":1,"Name":"A"} (Result: ok))");

    // Both clients were bound to this same table, so the edit reaches them without a new Bind. It
    // puts c7, played by seat 1, into slot 0.
    table->position.field = {{c7, 1}};
    b.seat->Raise(Input::AttemptDefend{c6, 0});
    EXPECT_TRUE(b.raised.empty());
    // The two numbers after a card's name are its suit and rank. Here 0 0 is clubs and the lowest
    // rank, and c8 below prints as 0 2.
    EXPECT_EQ(
        b.log->lines.back(),
        R"(attemptDefend {"Id":2,"Name":"B"} (Result error: Player has not card (clubs C6, 0 0), {"Id":2,"Name":"B"}))");
    b.seat->Raise(Input::AttemptDefend{c8, 0});
    ASSERT_EQ(b.raised.size(), 1u);
    EXPECT_EQ(b.raised[0], Input(Input::AttemptDefend{c8, 0}));
    // The fixed table doesn't carry out accepted moves, so c8 is still in the hand and c7 still
    // lies uncovered. The transfer fails on rank alone, an eight against a seven.
    b.seat->Raise(Input::AttemptTranslate{c8});
    EXPECT_EQ(
        b.log->lines.back(),
        R"(attemptTranslate {"Id":2,"Name":"B"} (Result error: Has not same cards on field: C7, when try (clubs C8, 0 2)))");
    b.seat->Raise(Input::pass);
    EXPECT_EQ(b.raised.back(), Input::pass);

    a.client->Dispose();
    EXPECT_EQ(a.seat->disposeCount, 1);
}

// Being closed must silence the log without switching off the rules, so the same four inputs are
// checked for both effects.
TEST(RuledClient, ALogThatKeepsNothingGetsNoLinesAndTheChecksStillHold) {
    class Closed final : public Logging::Logger::ILog {
    public:
        // Counts instead of storing. A count of 0 at the end shows that the client asked Enabled
        // before it called Log.
        void Log(const std::string&) override { ++lines; }
        bool Enabled() const override { return false; }
        int lines = 0;
    };
    auto seat = MakeClient(1, P(1).Name);
    auto log = std::make_shared<Closed>();
    RuledClient client(seat, ValidActions::Default(Data::GameConfig(true, false, 6, 6)), log);
    std::vector<Input> raised;
    auto s = client.InputReceived([&](const Input& input) { raised.push_back(input); });
    auto table = std::make_shared<FixedTable>(Opening());
    client.Bind(table);
    seat->Raise(Input::AttemptAttack{c8}); // not in the hand
    seat->Raise(Input::AttemptAttack{c6});
    seat->Raise(Input::pass);
    seat->Raise(Input::disconnected);
    EXPECT_EQ(log->lines, 0);
    // Two of four inputs get through. The c8 belongs to seat 2, and the pass comes from an
    // attacker who has put nothing on the field.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], Input(Input::AttemptAttack{c6}));
    EXPECT_EQ(raised[1], Input::disconnected);
}

namespace {
// A bot running on manual time: nothing it has scheduled happens until a test advances the
// scheduler.
struct Bot {
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    std::shared_ptr<BotClient> bot;
    std::vector<Input> raised;
    System::Subscription subscription;

    explicit Bot(int id, float think = 1.0f, float poll = 0.8f) {
        // The same value as both ends of the range makes the thinking time exact, so tests can
        // work out when a decision falls due.
        auto delay = std::make_shared<BotDelay>(BotDelay::Range(think, think), BotDelay::Range(0.05f, 0.1f));
        bot = std::make_shared<BotClient>(P(id).Name, id, delay, scheduler, poll, Data::GameConfig(true, false, 6, 6));
        subscription = bot->InputReceived([this](const Input& input) { raised.push_back(input); });
    }
    // The scheduler's jobs keep the bot alive until it is disposed and they have run.
    ~Bot() {
        // Dispose has to come first. A live bot keeps one poll pending, so the loop below would
        // not run dry.
        bot->Dispose();
        while (scheduler->RunNext()) {}
    }
};
} // namespace

TEST(BotClient, PollsUnboundWithoutActingThenActsOnceBound) {
    Bot a(1);
    a.scheduler->Advance(10);
    EXPECT_TRUE(a.raised.empty());
    EXPECT_EQ(a.scheduler->Pending(), 1u);
    EXPECT_EQ(a.bot->Id(), P(1));
    EXPECT_EQ(a.bot->Tag(), "BotClient");
    auto table1 = std::make_shared<FixedTable>(Opening());
    a.bot->Bind(table1);
    // One poll interval plus one thinking time, which is enough for a poll that sees the new table
    // and for its decision to fall due.
    a.scheduler->Advance(0.8 + 1.0);
    ASSERT_FALSE(a.raised.empty());
    EXPECT_EQ(a.raised[0], Input(Input::AttemptAttack{c6}));
}

TEST(BotClient, AttacksWithThePlainCardBeforeTheTrump) {
    auto p = Opening();
    // The trump is put first in the hand, so a bot that simply played its first card would fail.
    p.seats[0].cards = {Card(Suit::hearts, Rank::C6), Card(Suit::sprades, Rank::C6)};
    Bot a(1);
    auto table2 = std::make_shared<FixedTable>(p);
    a.bot->Bind(table2);
    // Leaves room for one decision: with polls at 0.8 and 1.6 and a thinking time of 1.0, the
    // first decides at 1.8 and the second not before 2.6.
    a.scheduler->Advance(2.0);
    ASSERT_EQ(a.raised.size(), 1u);
    EXPECT_EQ(a.raised[0], Input(Input::AttemptAttack{Card(Suit::sprades, Rank::C6)}));
}

TEST(BotClient, DefenderCoversWithTheWeakestBeatingCardOrTransfers) {
    auto p = Opening();
    p.field = {{c9, 1}};
    // Both cards beat c9, h6 as a trump and c10 by rank. The plain card is expected, so the trump
    // is saved.
    p.seats[1].cards = {h6, c10};
    {
        Bot b(2);
        auto table3 = std::make_shared<FixedTable>(p);
        b.bot->Bind(table3);
        b.scheduler->Advance(2.0);
        ASSERT_EQ(b.raised.size(), 1u);
        EXPECT_EQ(b.raised[0], Input(Input::AttemptDefend{c10, 0}));
    }
    // Adding a nine allows a transfer, which the bot prefers although c10 could still cover.
    p.seats[1].cards = {h6, c10, d9};
    {
        Bot b(2);
        auto table4 = std::make_shared<FixedTable>(p);
        b.bot->Bind(table4);
        b.scheduler->Advance(2.0);
        ASSERT_EQ(b.raised.size(), 1u);
        EXPECT_EQ(b.raised[0], Input(Input::AttemptTranslate{d9}));
    }
    // Neither club beats c9 and neither is a nine, so giving up is the one move left.
    p.seats[1].cards = {c6, c7};
    {
        Bot b(2);
        auto table5 = std::make_shared<FixedTable>(p);
        b.bot->Bind(table5);
        b.scheduler->Advance(2.0);
        ASSERT_EQ(b.raised.size(), 1u);
        EXPECT_EQ(b.raised[0], Input::pass); // takes
    }
}

TEST(BotClient, AttackerWithNothingToAddPassesOnlyWhenAllowed) {
    auto p = Opening();
    p.field = {{c9, 1}};
    Bot c(3);
    auto table = std::make_shared<FixedTable>(p);
    c.bot->Bind(table);
    c.scheduler->Advance(2.0);
    EXPECT_TRUE(c.raised.empty()); // uncovered, the defender has not given up
    // The nine is now covered by c10. The sevens of seat 3 match neither rank, so the seat still
    // can't add a card but may now pass.
    table->position.field = {{c9, 1, c10}};
    // Polls at 0.8 and 1.6 saw the open nine, so their decisions stay silent even though the
    // second falls due at 2.6. The poll at 2.4 sees the cover and passes at 3.4, and the one at
    // 3.2 would decide after the end at 4.0.
    c.scheduler->Advance(2.0); // a decision works on the view of its own poll
    ASSERT_EQ(c.raised.size(), 1u);
    EXPECT_EQ(c.raised[0], Input::pass);
}

TEST(BotClient, AWinnerStopsActingButKeepsPolling) {
    auto p = Opening();
    p.seats[0].state = PlayerState::Winner;
    Bot a(1);
    auto table6 = std::make_shared<FixedTable>(p);
    a.bot->Bind(table6);
    a.scheduler->Advance(20);
    EXPECT_TRUE(a.raised.empty());
    EXPECT_EQ(a.scheduler->Pending(), 1u);
    a.bot->Dispose();
    // The job pending at Dispose still runs, but it doesn't schedule a successor.
    a.scheduler->Advance(20);
    EXPECT_EQ(a.scheduler->Pending(), 0u);
}

TEST(BotClient, DecisionsOverlapWhenThinkingOutlastsThePoll) {
    Bot a(1, 3.0f, 0.8f);
    auto table7 = std::make_shared<FixedTable>(Opening());
    a.bot->Bind(table7);
    // Polls at 0.8, 1.6, 2.4 and 3.2 have each started a decision, and the earliest is due at 3.8,
    // so none has finished yet.
    a.scheduler->Advance(3.5);
    EXPECT_GE(a.scheduler->Pending(), 4u); // about four decisions and the next poll
    EXPECT_LE(a.scheduler->Pending(), 6u);
    const std::size_t before = a.raised.size();
    // Moves the clock to 4.3. That takes in the decision due at 3.8 but not the next one at 4.6.
    a.scheduler->Advance(0.8);
    EXPECT_LE(a.raised.size() - before, 1u);
}

TEST(BotDelay, RangeAndThinkingTime) {
    EXPECT_EQ(MessageOfCall([] { BotDelay::Range(5, 2); }), "min must not be greater than max");
    EXPECT_THROW(BotDelay::Range(5, 2), System::ArgumentException);
    BotDelay fixed(BotDelay::Range(2, 2), BotDelay::Range(0, 1));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fixed.WaitThink(), 2.0f);
    // The fixed seed makes the thousand draws the same in each run. The range is half open: 2 may
    // come up, 5 may not.
    BotDelay spread(BotDelay::Range(2, 5), BotDelay::Range(0, 1), std::mt19937(1));
    for (int i = 0; i < 1000; ++i) {
        const float t = spread.WaitThink();
        EXPECT_GE(t, 2.0f);
        EXPECT_LT(t, 5.0f);
    }
}

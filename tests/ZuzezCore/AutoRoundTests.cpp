/*
 * Checks that the decorator starts the next bout by itself, once, and only after the delay.
 * AutoGame plays a real table with two scripted seats, so readiness comes from actual moves;
 * Driven replaces the table with one that publishes whatever the test says, for sequences that are
 * hard to reach by play. In both, a ready snapshot queues a job on the manual scheduler, and that
 * job runs only when the test advances the clock.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/BotGame.h"
#include "TestSupport/ZuzezCore/FakeClient.h"
#include "TestSupport/ZuzezCore/Positions.h"
#include "TestSupport/ZuzezCore/ScriptedDeck.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::GameTable::Table;
using ZuzezCore::GameTable::Tables::AutoRoundSwitchTable;
using Input = RoundPlayers::IClient::Input;

namespace {
const CardData c6 = Card(Suit::clubs, Rank::C6), c7 = Card(Suit::clubs, Rank::C7), c8 = Card(Suit::clubs, Rank::C8),
               h6 = Card(Suit::hearts, Rank::C6), h8 = Card(Suit::hearts, Rank::C8);

// Two seats A (h6 c6 c8) and B (c7 h8 ...) under the automatic next bout on a manual scheduler.
struct AutoGame {
    std::shared_ptr<FakeClient> a = MakeClient(1, "A"), b = MakeClient(2, "B");
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    std::shared_ptr<Table> table;
    std::shared_ptr<AutoRoundSwitchTable> autoTable;
    // Read through the lambda below each time a delay is asked for, so a test can change it in
    // mid-game.
    float delay = 2.0f;

    AutoGame() {
        // The order of the list fixes the hands: the first three cards go to A, and B's begin with
        // c7.
        auto deck = std::make_shared<ScriptedDeck>(Data::DeckData(
            Suit::hearts, {h6, c6, c8, c7, h8, Card(Suit::diamonds, Rank::C6), Card(Suit::sprades, Rank::C6)},
            Card(Suit::hearts, Rank::Ace)));
        table =
            std::make_shared<Table>(Data::GameConfig(true, false, 3, 6), std::vector<Table::ClientPtr>{a, b},
                                    std::make_shared<SilentLogger>(), deck, [](std::size_t) { return std::size_t{0}; });
        // The lambda holds a raw pointer to this object, so an AutoGame must stay where it was
        // built while the delay is in use.
        autoTable = AutoRoundSwitchTable::Create(
            table, scheduler, std::make_shared<GameTable::Tables::Delays::Delay>([this] { return delay; }));
    }
    // Queued jobs keep the decorator alive until they have run.
    ~AutoGame() {
        // Draining in the destructor body runs the jobs while every member, including the delay,
        // still exists.
        while (scheduler->RunNext()) {}
    }
    // A attacks, B covers, A passes: the bout is ready.
    void MakeReady() {
        // Both cards are clubs, so c7 covers c6 by rank alone and the trump suit plays no part.
        a->Raise(Input::AttemptAttack{c6});
        b->Raise(Input::AttemptDefend{c7, 0});
        a->Raise(Input::pass);
    }
};
} // namespace

// Attack and cover alone queue nothing; the pass makes the bout ready. The delay is changed just
// before that pass, so seeing 2.5 proves it is asked for when the job is queued, not when the
// decorator is created.
TEST(AutoRoundSwitchTable, SchedulesOneJobPerReadySnapshotWithTheCurrentDelay) {
    AutoGame game;
    game.autoTable->StartNextRound();
    EXPECT_EQ(game.scheduler->Pending(), 0u);
    game.a->Raise(Input::AttemptAttack{c6});
    game.b->Raise(Input::AttemptDefend{c7, 0});
    EXPECT_EQ(game.scheduler->Pending(), 0u);
    game.delay = 2.5f;
    game.a->Raise(Input::pass);
    EXPECT_EQ(game.scheduler->Pending(), 1u);
    EXPECT_EQ(game.scheduler->lastDelay, 2.5f);
}

TEST(AutoRoundSwitchTable, NextBoutStartsExactlyAfterTheDelay) {
    AutoGame game;
    game.autoTable->StartNextRound();
    game.MakeReady();
    // The job was queued at time 0 and is due at 2.0. The first step stops just short of it, and
    // the second reaches it, since the scheduler also runs jobs due exactly at the new time.
    game.scheduler->Advance(1.999);
    EXPECT_EQ(game.table->GameplayData().RoundData.Index, 0);
    game.scheduler->Advance(0.001);
    EXPECT_EQ(game.table->GameplayData().RoundData.Index, 1);
}

namespace {
// A table the test drives: it publishes what it is told and counts the bouts started.
class FakeTable final : public ITable {
public:
    System::Subscription StateUpdated(StateHandler handler) override { return updated.Subscribe(std::move(handler)); }
    Data::GameplayData StartNextRound() override {
        ++started;
        // Clearing the flag here is what lets later jobs see that the bout has already been
        // started.
        ready = false;
        return GameplayData();
    }
    Data::GameConfig GameConfig() const override { return {}; }
    Data::GameplayData GameplayData() const override {
        // Only the readiness flag carries meaning; the rest of the snapshot keeps its defaults.
        Data::GameplayData data;
        data.NextRoundReady = ready;
        return data;
    }
    void Dispose() override {}
    void Publish(bool nextRoundReady) {
        // Set before the event is raised, so a handler that asks the table again gets the same
        // answer as the snapshot it received.
        ready = nextRoundReady;
        updated.Raise(GameplayData());
    }
    bool ready = false;
    int started = 0;

private:
    System::Event<void(const Data::GameplayData&)> updated;
};

struct Driven {
    std::shared_ptr<FakeTable> table = std::make_shared<FakeTable>();
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    std::shared_ptr<AutoRoundSwitchTable> autoTable = AutoRoundSwitchTable::Create(
        table, scheduler, std::make_shared<GameTable::Tables::Delays::Delay>([] { return 2.0f; }));
    ~Driven() {
        while (scheduler->RunNext()) {}
    }
};
} // namespace

// Each ready snapshot queues its own job, all due at 2. The first to run starts the bout and
// clears the flag; the other two find the table not ready and do nothing.
TEST(AutoRoundSwitchTable, SeveralReadySnapshotsStartOneBout) {
    Driven driven;
    driven.table->Publish(false);
    EXPECT_EQ(driven.scheduler->Pending(), 0u);
    for (int i = 0; i < 3; ++i)
        driven.table->Publish(true);
    EXPECT_EQ(driven.scheduler->Pending(), 3u);
    driven.scheduler->Advance(2);
    EXPECT_EQ(driven.table->started, 1);
}

// The second snapshot does not cancel the queued job. The job has to ask the table again when it
// runs, not rely on the snapshot that queued it.
TEST(AutoRoundSwitchTable, AJobFindsTheBoutNoLongerReady) {
    Driven driven;
    driven.table->Publish(true);
    driven.table->Publish(false); // a card was laid meanwhile
    driven.scheduler->Advance(10);
    EXPECT_EQ(driven.table->started, 0);
}

TEST(AutoRoundSwitchTable, SubscribersSeeEverySnapshotBeforeItsJobIsQueued) {
    AutoGame game;
    std::vector<std::pair<int, std::size_t>> seen; // (bout, jobs queued when received)
    auto s = game.autoTable->StateUpdated(
        [&](const Data::GameplayData& d) { seen.emplace_back(d.RoundData.Index, game.scheduler->Pending()); });
    game.autoTable->StartNextRound();
    game.MakeReady();
    game.scheduler->Advance(2);
    // Start, attack, cover and pass give entries 0 to 3; the bout started by the job must add at
    // least one more.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[3], (std::pair<int, std::size_t>{0, 0u})); // the ready snapshot, before its job
    EXPECT_EQ(seen.back().first, 1);                          // the job's own bout is relayed too
}

// A subscriber that throws used to keep the next bout from being scheduled.
TEST(AutoRoundSwitchTable, AThrowingSubscriberDoesNotStopTheNextBout) {
    AutoGame game;
    game.autoTable->StartNextRound();
    auto failing = game.autoTable->StateUpdated([](const Data::GameplayData& d) {
        if (d.NextRoundReady) throw System::Exception("view failed");
    });
    // The exception must not escape from the pass either: leaving MakeReady, it would fail the
    // test.
    game.MakeReady();
    EXPECT_EQ(game.scheduler->Pending(), 1u);
    failing.Dispose();
    game.scheduler->Advance(2);
    EXPECT_EQ(game.table->GameplayData().RoundData.Index, 1);
}

TEST(AutoRoundSwitchTable, ForwardsAndDisposesTheTable) {
    AutoGame game;
    EXPECT_EQ(game.autoTable->GameConfig(), Data::GameConfig(true, false, 3, 6));
    game.autoTable->StartNextRound();
    EXPECT_EQ(game.autoTable->GameplayData(), game.table->GameplayData());
    // Disposing the decorator must reach the seats through the table it wraps, here exactly once.
    game.autoTable->Dispose();
    EXPECT_EQ(game.a->disposeCount, 1);
    EXPECT_EQ(game.autoTable->GameplayData().RoundData.Index, 0); // stays readable
}

// The online game's early pieces: the read-only table following the server and the early timer buffer.
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Player/V2/Tables/ReadonlyNetworkTable.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Snapshots.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeNetApi.h"

using Gameplay::GameplayAdapter::CachedTimerNetValue;
using Player::V2::Tables::ReadonlyNetworkTable;

namespace {

// The message is built from its bytes because its constructor reads a span: the player id, two
// single bytes, then the integer 30. `offset` is the read position and has to start at 0. The
// tests look only at the player id, so the other values merely have to be readable.
ZuzezNet::Data::StartTimerForPlayerData Timer(std::int32_t player, std::uint8_t minute) {
    ZuzezNet::Bytes bytes = ZuzezNet::IntData(player).GetBytes();
    bytes.push_back(minute);
    bytes.push_back(7);
    auto duration = ZuzezNet::IntData(30).GetBytes();
    bytes.insert(bytes.end(), duration.begin(), duration.end());
    std::int64_t offset = 0;
    return ZuzezNet::Data::StartTimerForPlayerData(ZuzezNet::ByteSpan(bytes.data(), bytes.size()), offset);
}

ZuzezCore::Data::GameplayData WithGameId(int id) {
    ZuzezCore::Data::GameplayData data;
    data.GameId = id;
    return data;
}

class NetworkStateTest : public TestSupport::EngineFixture {
protected:
    TestSupport::FakeNetApi net;
};

} // namespace

TEST_F(NetworkStateTest, ReadonlyTableKeepsEverySnapshotOfItsGameAndStopsOnDispose) {
    ZuzezCore::Data::GameConfig config(true, false, 6, 6);
    ReadonlyNetworkTable table(config, WithGameId(4), net);
    EXPECT_EQ(table.GameConfig(), config);
    EXPECT_EQ(table.GameplayData().GameId, 4);

    auto next = WithGameId(4);
    next.RoundData.Index = 2;
    net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(next));
    EXPECT_EQ(table.GameplayData().RoundData.Index, 2);

    table.Dispose();
    // A snapshot of another game is refused with an exception while the table listens, as the next
    // test shows. Here nothing is thrown and nothing changes, so the table no longer receives the
    // event at all.
    net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(WithGameId(11)));
    EXPECT_EQ(table.GameplayData(), next);
}

TEST_F(NetworkStateTest, ReadonlyTableRefusesWholeASnapshotThatCannotDescribeItsGame) {
    using namespace FlowTests;
    const PlayerIdData me{7, "Я"}, enemy{8, "Враг"}, stranger{99, "Чужой"};
    // Mine: two cards in my hand, one in the opponent's, one on the field; the deck holds one and the trump.
    auto running = [&] {
        SnapshotBuilder s;
        s.seats = {{me, {{Suit::clubs, Rank::Ace}, {Suit::sprades, Rank::C6}}}, {enemy, {{Suit::diamonds, Rank::C8}}}};
        s.mainAttacker = me;
        s.defender = enemy;
        s.Attack(0, {Suit::hearts, Rank::C6}, me.Id);
        return s;
    };
    // `change` damages an otherwise valid snapshot in one way, and `fault` is the exact text
    // expected after "Snapshot refused: ".
    struct Case {
        const char* fault;
        std::function<void(SnapshotBuilder&)> change;
    };
    const std::vector<Case> cases = {
        {"it is of game 5, not of game 1", [](auto& s) { s.gameId = 5; }},
        {"player 7 is missing", [&](auto& s) { s.seats[0].id = stranger; }},
        {"player 8 has two seats",
         [&](auto& s) {
             s.seats.push_back({enemy, {}});
         }},
        {"player 8 is in state 3", [](auto& s) { s.seats[1].state = static_cast<State>(3); }},
        {"the role of player 99, who does not play", [&](auto& s) { s.defender = stranger; }},
        {"trump 4 is out of range", [](auto& s) { s.trump = static_cast<Suit>(4); }},
        {"card 4/0 is out of range",
         [](auto& s) {
             // Cards are named as suit number/rank number. Suits run from 0 to 3, so 4 is the
             // first value outside.
             s.seats[0].cards[1] = {static_cast<Suit>(4), Rank::C6};
         }},
        {"card 0/9 is out of range",
         [](auto& s) {
             // Ranks run from 0 for the six to 8 for the ace, so 9 is the first value outside.
             s.seats[1].cards[0] = {Suit::clubs, static_cast<Rank>(9)};
         }},
        {"card 0/8 lies in two places",
         [](auto& s) {
             // The ace of clubs is already in my hand, so this puts it in both hands at once.
             s.seats[1].cards.push_back({Suit::clubs, Rank::Ace});
         }},
        {"card 0/1 lies in two places",
         [](auto& s) {
             // The seven of clubs is in neither hand nor on the field in `running()`; the other
             // place is the deck.
             s.seats[0].cards.push_back({Suit::clubs, Rank::C7});
         }},
        {"card 0/1 lies in two places",
         [](auto& s) {
             // Forty cards exceed the 36 that exist, so the list wraps: index 36 gives 0/0 again.
             // The clash named is the earlier one at index 1, card 0/1, before index 8 repeats the
             // ace from my hand.
             for (int i = 0; i < 40; ++i)
                 s.seats[0].cards.push_back({static_cast<Suit>(i / 9 % 4), static_cast<Rank>(i % 9)});
         }},
        {"a card on field place 6",
         [](auto& s) {
             // The builder needs a seventh slot before index 6 can be filled; the field's last
             // valid place is 5.
             s.slots.resize(7);
             s.Attack(6, {Suit::hearts, Rank::C7}, 7);
         }},
        {"a card thrown by player 99, who does not play", [](auto& s) { s.slots[0].AttackerCard->ThrowerId = 99; }},
    };
    ReadonlyNetworkTable table(ZuzezCore::Data::GameConfig(false, false, 6, 6), running().Build(), net);
    for (const auto& c : cases) {
        auto s = running();
        // This valid snapshot differs from the one given to the constructor, so the comparison
        // below proves that a refusal keeps the latest accepted state and does not fall back to
        // the first. The damaged snapshot is made from the same builder, which leaves the damage
        // as the only difference.
        s.Attack(1, {Suit::hearts, Rank::C10}, enemy.Id); // the one before
        net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(s.Build()));
        const auto before = table.GameplayData();
        c.change(s);
        // The refusal is thrown out of `Raise` itself, so whoever delivers the message has to be
        // ready for it.
        try {
            net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(s.Build()));
            ADD_FAILURE() << c.fault << ": taken";
        } catch (const System::FormatException& e) {
            EXPECT_EQ(e.Message(), std::string("Snapshot refused: ") + c.fault);
        }
        EXPECT_EQ(table.GameplayData(), before) << c.fault;
    }
    // Someone beside the seated players does not stop it being my game.
    auto s = running();
    // The ace of spades lies nowhere else in `running()`, so the extra seat is the only thing
    // unusual about this snapshot.
    s.seats.push_back({stranger, {{Suit::sprades, Rank::Ace}}});
    net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(s.Build()));
    EXPECT_EQ(table.GameplayData(), s.Build());
}

TEST_F(NetworkStateTest, TimerCacheBuffersInOrderAndWaitEndsOnTheFirstMessage) {
    CachedTimerNetValue cache(net);
    auto wait = cache.WaitValue({});
    StepFrames(3);
    EXPECT_FALSE(wait.IsCompleted());

    net.StartTimerForPlayer().Raise(Timer(5, 1));
    net.StartTimerForPlayer().Raise(Timer(6, 2));
    // The wait completes when a frame is stepped, not inside `Raise`. Both messages arrived before
    // that frame, so the result already holds two although one would have ended the wait.
    StepFrames(1);
    ASSERT_TRUE(wait.IsCompleted());
    auto list = wait.Result();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(static_cast<int>((*list)[0].PlayerId()), 5);
    EXPECT_EQ(static_cast<int>((*list)[1].PlayerId()), 6);
    EXPECT_EQ(list.get(), &cache.Value()) << "the list itself, not a copy";

    // A second disposal is harmless here. The buffer stays readable afterwards, but the third
    // message is not added, so the size remains 2.
    cache.Dispose();
    cache.Dispose();
    net.StartTimerForPlayer().Raise(Timer(7, 3));
    EXPECT_EQ(cache.Value().size(), 2u);
}

TEST_F(NetworkStateTest, TimerCacheWaitIsCancelledByItsTokenAndOutlivesTheCache) {
    Platform::Tasks::CancellationTokenSource source;
    // The task is declared outside the block so that it outlives the cache. The frames stepped in
    // between run the wait after the cache is destroyed, and only the token then ends it;
    // `Result()` reports that by throwing.
    std::optional<Platform::Tasks::Task<std::shared_ptr<const CachedTimerNetValue::Timers>>> wait;
    {
        CachedTimerNetValue cache(net);
        wait.emplace(cache.WaitValue(source.Token()));
    }
    StepFrames(2);
    source.Cancel();
    StepFrames(2);
    ASSERT_TRUE(wait->IsCompleted());
    EXPECT_THROW(wait->Result(), System::OperationCanceledException);
}

// The online game's early pieces: the read-only table following the server and the early timer buffer.
#include <gtest/gtest.h>

#include "../Services/Net/FakeNetApi.h"
#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Player/V2/Tables/ReadonlyNetworkTable.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "TestSupport/EngineFixture.h"

using Gameplay::GameplayAdapter::CachedTimerNetValue;
using Player::V2::Tables::ReadonlyNetworkTable;

namespace {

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

TEST_F(NetworkStateTest, ReadonlyTableKeepsEveryServerSnapshotAndStopsOnDispose) {
    ZuzezCore::Data::GameConfig config(true, false, 6, 6);
    ReadonlyNetworkTable table(config, WithGameId(4), net);
    EXPECT_EQ(table.GameConfig(), config);
    EXPECT_EQ(table.GameplayData().GameId, 4);

    net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(WithGameId(9)));
    EXPECT_EQ(table.GameplayData().GameId, 9) << "a foreign game id replaces the snapshot too";

    table.Dispose();
    net.DrawGame().Raise(std::make_shared<const ZuzezCore::Data::GameplayData>(WithGameId(11)));
    EXPECT_EQ(table.GameplayData().GameId, 9);
}

TEST_F(NetworkStateTest, TimerCacheBuffersInOrderAndWaitEndsOnTheFirstMessage) {
    CachedTimerNetValue cache(net);
    auto wait = cache.WaitValue({});
    StepFrames(3);
    EXPECT_FALSE(wait.IsCompleted());

    net.StartTimerForPlayer().Raise(Timer(5, 1));
    net.StartTimerForPlayer().Raise(Timer(6, 2));
    StepFrames(1);
    ASSERT_TRUE(wait.IsCompleted());
    auto list = wait.Result();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(static_cast<int>((*list)[0].PlayerId()), 5);
    EXPECT_EQ(static_cast<int>((*list)[1].PlayerId()), 6);
    EXPECT_EQ(list.get(), &cache.Value()) << "the list itself, not a copy";

    cache.Dispose();
    cache.Dispose();
    net.StartTimerForPlayer().Raise(Timer(7, 3));
    EXPECT_EQ(cache.Value().size(), 2u);
}

TEST_F(NetworkStateTest, TimerCacheWaitIsCancelledByItsTokenAndOutlivesTheCache) {
    Platform::Tasks::CancellationTokenSource source;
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

#pragma once
// Daily rewards kept in memory, for trying the popup without a server.
#include <vector>

#include "Scripts/Features/DailyRewards/IDailyRewards.h"

namespace Features::DailyRewards {

class MemoryDailyRewards final : public IDailyRewards {
public:
    // Game-time seconds a claim takes.
    static constexpr double ClaimDelay = 0.5;
    static constexpr const char* AlreadyClaimed = "Already claimed";

    MemoryDailyRewards(std::vector<RewardAmount> rewards, std::int32_t currentDay, bool claimed);

    Platform::Tasks::Task<std::vector<RewardAmount>>
    RewardsByDaysAsync(Platform::Tasks::CancellationToken token) override;
    Platform::Tasks::Task<std::int32_t> CurrentRewardDayAsync(Platform::Tasks::CancellationToken token) override;
    Platform::Tasks::Task<bool> CanClaimAsync(Platform::Tasks::CancellationToken token) override;
    // A day outside the list fails with IndexOutOfRangeException.
    Platform::Tasks::Task<Utils::Result<RewardAmount>>
    ClaimTodayRewardAsync(Platform::Tasks::CancellationToken token) override;

private:
    struct State {
        std::vector<RewardAmount> rewards;
        std::int32_t currentDay;
        bool claimed;
    };
    static Platform::Tasks::Task<Utils::Result<RewardAmount>> Claim(std::shared_ptr<State> state,
                                                                    Platform::Tasks::CancellationToken token);
    std::shared_ptr<State> state;
};

} // namespace Features::DailyRewards

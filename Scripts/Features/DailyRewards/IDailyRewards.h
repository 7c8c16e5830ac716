#pragma once
// Coins once a day over a cycle of days; the game server keeps the state.
#include <cstdint>
#include <vector>

#include "Common/System/TextForm.h"
#include "Common/System/TypeName.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Utils/Result.h"

namespace Features::DailyRewards {

struct RewardAmount {
    std::int32_t Amount = 0;

    RewardAmount() = default;
    explicit RewardAmount(std::int32_t amount) : Amount(amount) {}
    bool operator==(const RewardAmount&) const = default;
    std::string ToString() const { return "{\"Amount\":" + std::to_string(Amount) + "}"; }
};

class IDailyRewards {
public:
    virtual ~IDailyRewards() = default;
    // One amount per day of the cycle, first day first.
    virtual Platform::Tasks::Task<std::vector<RewardAmount>>
    RewardsByDaysAsync(Platform::Tasks::CancellationToken token) = 0;
    // The server's day counter; today's tile is this modulo 7.
    virtual Platform::Tasks::Task<std::int32_t> CurrentRewardDayAsync(Platform::Tasks::CancellationToken token) = 0;
    virtual Platform::Tasks::Task<bool> CanClaimAsync(Platform::Tasks::CancellationToken token) = 0;
    // The credited amount, or an error result when nothing was credited.
    virtual Platform::Tasks::Task<Utils::Result<RewardAmount>>
    ClaimTodayRewardAsync(Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Features::DailyRewards

template <>
struct std::hash<Features::DailyRewards::RewardAmount> {
    std::size_t operator()(const Features::DailyRewards::RewardAmount& r) const noexcept {
        return std::hash<std::int32_t>{}(r.Amount);
    }
};

ZUZEZ_TYPE_NAME(Features::DailyRewards::IDailyRewards, "Features.DailyRewards.IDailyRewards");
ZUZEZ_TYPE_NAME(Features::DailyRewards::RewardAmount, "Features.DailyRewards.RewardAmount");

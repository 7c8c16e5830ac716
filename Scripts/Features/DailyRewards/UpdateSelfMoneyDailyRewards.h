/*
 * Adds a balance request to another rewards service while keeping the same interface: the reads go
 * straight to the wrapped service, and only the claim takes a detour through a coroutine. A claim
 * made on the wrapped service directly leaves the balance request out.
 */
#pragma once
// Asks for the own balance after every successful claim.
#include <memory>

#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/Features/MoneyBalance/ISelfMoney.h"

namespace Features::DailyRewards {

class UpdateSelfMoneyDailyRewards final : public IDailyRewards {
public:
    // Neither argument may be null; both are checked on construction, so the later calls use them
    // untested.
    UpdateSelfMoneyDailyRewards(std::shared_ptr<IDailyRewards> origin,
                                std::shared_ptr<MoneyBalance::ISelfMoney> selfMoney);

    Platform::Tasks::Task<std::vector<RewardAmount>>
    RewardsByDaysAsync(Platform::Tasks::CancellationToken token) override {
        // Returns the wrapped service's own task without a coroutine here, so nothing in this
        // class waits on it.
        return origin->RewardsByDaysAsync(std::move(token));
    }
    Platform::Tasks::Task<std::int32_t> CurrentRewardDayAsync(Platform::Tasks::CancellationToken token) override {
        return origin->CurrentRewardDayAsync(std::move(token));
    }
    Platform::Tasks::Task<bool> CanClaimAsync(Platform::Tasks::CancellationToken token) override {
        return origin->CanClaimAsync(std::move(token));
    }
    Platform::Tasks::Task<Utils::Result<RewardAmount>>
    ClaimTodayRewardAsync(Platform::Tasks::CancellationToken token) override;

private:
    // Static, so the body has no access to members that may be gone after the wait.
    static Platform::Tasks::Task<Utils::Result<RewardAmount>> Claim(std::shared_ptr<IDailyRewards> origin,
                                                                    std::shared_ptr<MoneyBalance::ISelfMoney> selfMoney,
                                                                    Platform::Tasks::CancellationToken token);
    std::shared_ptr<IDailyRewards> origin;
    std::shared_ptr<MoneyBalance::ISelfMoney> selfMoney;
};

} // namespace Features::DailyRewards

/*
 * Hands a claim to the wrapped service and requests a balance update when it succeeds, then
 * returns the result unchanged.
 */
#include "Scripts/Features/DailyRewards/UpdateSelfMoneyDailyRewards.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace Features::DailyRewards {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

UpdateSelfMoneyDailyRewards::UpdateSelfMoneyDailyRewards(std::shared_ptr<IDailyRewards> o,
                                                         std::shared_ptr<MoneyBalance::ISelfMoney> money)
    : origin(EnsureNotNull(std::move(o))), selfMoney(EnsureNotNull(std::move(money))) {}

Platform::Tasks::Task<Utils::Result<RewardAmount>>
UpdateSelfMoneyDailyRewards::ClaimTodayRewardAsync(Platform::Tasks::CancellationToken token) {
    return Claim(origin, selfMoney, std::move(token));
}

// Both services come in by value, so the coroutine frame owns them even if this object is
// destroyed while the claim is waiting.
Platform::Tasks::Task<Utils::Result<RewardAmount>>
UpdateSelfMoneyDailyRewards::Claim(std::shared_ptr<IDailyRewards> origin,
                                   std::shared_ptr<MoneyBalance::ISelfMoney> selfMoney,
                                   Platform::Tasks::CancellationToken token) {
    auto result = co_await origin->ClaimTodayRewardAsync(std::move(token));
    // An error result skips the request, and so does an exception, which leaves at the await
    // above. Nothing is awaited here.
    if (result.Is<Utils::Result<RewardAmount>::Success>()) selfMoney->RequestUpdate();
    co_return result;
}

} // namespace Features::DailyRewards

/*
 * Wraps another rewards service and remembers the day last read through it, so that a later
 * successful claim can decide whether to open the popup. Both coroutines work on one shared state,
 * which outlives the wrapper while either is running. The day has to be read through this object
 * before the claim; otherwise it stays 0 and no popup opens.
 */
#include "Scripts/Features/DailyRewards/ReviewPopupDailyRewards.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace Features::DailyRewards {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

ReviewPopupDailyRewards::ReviewPopupDailyRewards(std::shared_ptr<IDailyRewards> o, ::UI::Popups::PopupPtr popup,
                                                 CancellationToken destroyToken)
    : origin(EnsureNotNull(std::move(o))),
      state(std::make_shared<State>(State{origin, EnsureNotNull(std::move(popup)), std::move(destroyToken)})) {}

Task<std::int32_t> ReviewPopupDailyRewards::CurrentRewardDayAsync(CancellationToken token) {
    return ReadDay(state, std::move(token));
}

Task<std::int32_t> ReviewPopupDailyRewards::ReadDay(std::shared_ptr<State> state, CancellationToken token) {
    const std::int32_t day = co_await state->origin->CurrentRewardDayAsync(std::move(token));
    // Stored only after the answer has arrived, so a failed read keeps the earlier day.
    state->rewardDay = day;
    co_return day;
}

Task<Utils::Result<RewardAmount>> ReviewPopupDailyRewards::ClaimTodayRewardAsync(CancellationToken token) {
    return Claim(state, std::move(token));
}

Task<Utils::Result<RewardAmount>> ReviewPopupDailyRewards::Claim(std::shared_ptr<State> state,
                                                                 CancellationToken token) {
    auto result = co_await state->origin->ClaimTodayRewardAsync(std::move(token));
    // The day is looked up after the claim's wait, so a read that finishes meanwhile counts. Day 8
    // opens nothing. The popup is detached, so the claim's result is not held back by it.
    if (state->rewardDay == OnRewardDay && result.Is<Utils::Result<RewardAmount>::Success>())
        state->rewardPopup->Show(state->destroyToken).Detach();
    co_return result;
}

} // namespace Features::DailyRewards

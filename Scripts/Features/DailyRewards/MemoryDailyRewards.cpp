/*
 * Answers the daily-reward queries from one in-memory state: the three reads complete at once,
 * while a claim waits out a game-time delay before it tests and changes that state. The claimed
 * flag only goes from false to true, and the day never advances here, so one object grants at most
 * one reward.
 */
#include "Scripts/Features/DailyRewards/MemoryDailyRewards.h"

#include "Platform/Tasks/Awaitables.h"

namespace Features::DailyRewards {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

MemoryDailyRewards::MemoryDailyRewards(std::vector<RewardAmount> rewards, std::int32_t currentDay, bool claimed)
    : state(std::make_shared<State>(State{std::move(rewards), currentDay, claimed})) {}

Task<std::vector<RewardAmount>> MemoryDailyRewards::RewardsByDaysAsync(CancellationToken) {
    return Task<std::vector<RewardAmount>>::FromResult(state->rewards);
}
Task<std::int32_t> MemoryDailyRewards::CurrentRewardDayAsync(CancellationToken) {
    return Task<std::int32_t>::FromResult(state->currentDay);
}
Task<bool> MemoryDailyRewards::CanClaimAsync(CancellationToken) { return Task<bool>::FromResult(!state->claimed); }

Task<Utils::Result<RewardAmount>> MemoryDailyRewards::ClaimTodayRewardAsync(CancellationToken token) {
    return Claim(state, std::move(token));
}

// The state comes in by value, so the coroutine frame keeps it alive if the object is destroyed
// during the delay.
Task<Utils::Result<RewardAmount>> MemoryDailyRewards::Claim(std::shared_ptr<State> state, CancellationToken token) {
    co_await Platform::Tasks::Delay(ClaimDelay, Platform::TimeBase::Game, std::move(token));
    using R = Utils::Result<RewardAmount>;
    // Tested after the delay: of two overlapping claims, the one that resumes second gets the
    // error.
    if (state->claimed) co_return R::MakeError(std::make_exception_ptr(System::Exception(AlreadyClaimed)));
    // Checked before the flag is set, so a failed claim leaves it false. With 7 rewards, day 7
    // already throws; the day is not wrapped.
    if (state->currentDay < 0 || static_cast<std::size_t>(state->currentDay) >= state->rewards.size())
        throw System::IndexOutOfRangeException();
    state->claimed = true;
    co_return R::MakeSuccess(state->rewards[static_cast<std::size_t>(state->currentDay)]);
}

} // namespace Features::DailyRewards

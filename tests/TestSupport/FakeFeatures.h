/*
 * Answers daily reward, leaderboard and store calls from public fields that a test sets
 * beforehand, and counts or records the calls. In the rewards and leaderboard fakes a set
 * `failure` is looked at before `hold`, so a failing call is never left pending. Held calls queue
 * up in a detail::Held, and the matching release method completes them with what the fields say at
 * that moment, not at the time of the call.
 */
#pragma once
// Scriptable daily rewards, leaderboard and store configuration for the popups and the start-up features.
// Each answers at once from its fields, or, with `hold` set, leaves the call pending until the test
// completes it with Release().
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "Features/UI/Popups/Review/StoreConfigs/IStoreConfig.h"
#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/Features/LeaderBoards/ILeaderBoard.h"

namespace TestSupport {

namespace detail {
// A pending answer: completed by Release, or failed when the fake goes (so no awaiting coroutine hangs).
template <class T>
struct Held {
    std::vector<Platform::Tasks::TaskCompletionSource<T>> waiting;
    // Each call gets its own completion source, so several callers can wait at once and one
    // Release answers them all.
    Platform::Tasks::Task<T> Wait() {
        waiting.emplace_back();
        return waiting.back().GetTask();
    }
    void Release(const T& value) {
        // The list is moved out first because completing a task can run the awaiting code, which
        // may call Wait again. That would grow the vector while it is being walked. Calls added
        // meanwhile wait for the next Release.
        auto all = std::move(waiting);
        for (auto& w : all)
            w.TrySetResult(value);
    }
    ~Held() {
        for (auto& w : waiting)
            w.TrySetCanceled();
    }
};
} // namespace detail

class FakeDailyRewards final : public Features::DailyRewards::IDailyRewards {
public:
    using RewardAmount = Features::DailyRewards::RewardAmount;

    std::vector<RewardAmount> rewards{RewardAmount(100), RewardAmount(200), RewardAmount(300), RewardAmount(400),
                                      RewardAmount(500), RewardAmount(750), RewardAmount(1000)};
    // Returned as it stands; a successful claim does not advance it.
    std::int32_t day = 0;
    bool canClaim = true;
    // A claim answers this amount; 0 answers an error result "Cannot claim reward".
    std::int32_t claimAmount = 100;
    // When set, CanClaim and Claim stay pending until ReleaseCanClaim / ReleaseClaim.
    bool hold = false;
    // When set, every call fails with it.
    std::exception_ptr failure;
    int rewardsCalls = 0, dayCalls = 0, canClaimCalls = 0, claimCalls = 0;

    // `hold` is not consulted here or in CurrentRewardDayAsync, so both answer at once even while
    // claims are pending.
    Platform::Tasks::Task<std::vector<RewardAmount>> RewardsByDaysAsync(Platform::Tasks::CancellationToken) override {
        ++rewardsCalls;
        if (failure) return Platform::Tasks::Task<std::vector<RewardAmount>>::FromException(failure);
        return Platform::Tasks::Task<std::vector<RewardAmount>>::FromResult(rewards);
    }
    Platform::Tasks::Task<std::int32_t> CurrentRewardDayAsync(Platform::Tasks::CancellationToken) override {
        ++dayCalls;
        if (failure) return Platform::Tasks::Task<std::int32_t>::FromException(failure);
        return Platform::Tasks::Task<std::int32_t>::FromResult(day);
    }
    Platform::Tasks::Task<bool> CanClaimAsync(Platform::Tasks::CancellationToken) override {
        // Counted before the failure and hold checks, so failed and pending calls are included.
        ++canClaimCalls;
        if (failure) return Platform::Tasks::Task<bool>::FromException(failure);
        if (hold) return canClaimHeld.Wait();
        return Platform::Tasks::Task<bool>::FromResult(canClaim);
    }
    Platform::Tasks::Task<Utils::Result<RewardAmount>>
    ClaimTodayRewardAsync(Platform::Tasks::CancellationToken) override {
        ++claimCalls;
        using R = Utils::Result<RewardAmount>;
        if (failure) return Platform::Tasks::Task<R>::FromException(failure);
        if (hold) return claimHeld.Wait();
        return Platform::Tasks::Task<R>::FromResult(ClaimResult());
    }

    void ReleaseCanClaim() { canClaimHeld.Release(canClaim); }
    // ClaimResult runs once per release, and every waiting claim gets that one result. It runs
    // even when nothing waits, so canClaim can still change.
    void ReleaseClaim() { claimHeld.Release(ClaimResult()); }

private:
    // A successful claim clears canClaim, so a later CanClaimAsync answers false. The error case
    // leaves it alone. With `hold` set, this happens at the release, not when the claim is made.
    Utils::Result<RewardAmount> ClaimResult() {
        using R = Utils::Result<RewardAmount>;
        if (claimAmount == 0) return R::MakeError(std::make_exception_ptr(System::Exception("Cannot claim reward")));
        canClaim = false;
        return R::MakeSuccess(RewardAmount(claimAmount));
    }
    detail::Held<bool> canClaimHeld;
    detail::Held<Utils::Result<RewardAmount>> claimHeld;
};

class FakeLeaderBoard final : public Features::LeaderBoards::ILeaderBoard {
public:
    Features::LeaderBoards::LeaderBoardUsers users;
    std::exception_ptr failure;
    bool hold = false;
    struct Call {
        std::int32_t selfId, range;
    };
    std::vector<Call> calls;

    // Rows with places first..first+count-1, ids 1000+place, names "Игрок N".
    static Features::LeaderBoards::LeaderBoardUsers MakeRows(int first, int count) {
        // MakeRows(5, 2) gives ids 1005 and 1006, places 5 and 6, fourth arguments 2 and 3, and
        // last arguments 99500 and 99400. A higher place number therefore has a lower last value.
        // A count of zero gives no rows.
        Features::LeaderBoards::LeaderBoardUsers rows;
        for (int p = first; p < first + count; ++p)
            rows.push_back(std::make_shared<Features::LeaderBoards::ILeaderBoardUser::Const>(
                1000 + p, p, "Игрок " + std::to_string(p), 1 + p % 4, 100000 - p * 100));
        return rows;
    }

    Platform::Tasks::Task<Features::LeaderBoards::LeaderBoardUsers>
    UsersAroundAsync(std::int32_t selfId, std::int32_t range, Platform::Tasks::CancellationToken) override {
        // Recorded first, so a test can check the arguments of a call that fails or is still
        // pending.
        calls.push_back({selfId, range});
        using T = Platform::Tasks::Task<Features::LeaderBoards::LeaderBoardUsers>;
        if (failure) return T::FromException(failure);
        if (hold) return held.Wait();
        return T::FromResult(users);
    }
    // Sends `users` as it is now, so a test may fill in the rows after the request was made.
    void Release() { held.Release(users); }

private:
    detail::Held<Features::LeaderBoards::LeaderBoardUsers> held;
};

class FakeStoreConfig final : public Features::UI::Popups::Review::StoreConfigs::IStoreConfig {
public:
    using StoreData = Features::UI::Popups::Review::StoreConfigs::StoreData;
    StoreData store{"Store", "https://store.example/review"};
    std::exception_ptr failure;
    int calls = 0;

    Platform::Tasks::Task<Utils::Result<StoreData>> CurrentStoreAsync() override {
        ++calls;
        using R = Utils::Result<StoreData>;
        // A failure arrives as an error result inside a completed task. The other two fakes fail
        // the task itself, so awaiting this one does not throw the stored exception.
        return Platform::Tasks::Task<R>::FromResult(failure ? R::MakeError(failure) : R::MakeSuccess(store));
    }
};

} // namespace TestSupport

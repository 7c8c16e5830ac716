#pragma once
// Opens the store-review popup after a successful claim made while the day last read was the first after
// the start of the cycle (day 1).
#include <memory>

#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace Features::DailyRewards {

class ReviewPopupDailyRewards final : public IDailyRewards {
public:
    static constexpr std::int32_t OnRewardDay = 1;

    // `destroyToken` ends a review popup still waiting to open.
    ReviewPopupDailyRewards(std::shared_ptr<IDailyRewards> origin, ::UI::Popups::PopupPtr rewardPopup,
                            Platform::Tasks::CancellationToken destroyToken);

    Platform::Tasks::Task<std::vector<RewardAmount>>
    RewardsByDaysAsync(Platform::Tasks::CancellationToken token) override {
        return origin->RewardsByDaysAsync(std::move(token));
    }
    Platform::Tasks::Task<bool> CanClaimAsync(Platform::Tasks::CancellationToken token) override {
        return origin->CanClaimAsync(std::move(token));
    }
    // The raw day, kept for the claim's test (not taken modulo the cycle).
    Platform::Tasks::Task<std::int32_t> CurrentRewardDayAsync(Platform::Tasks::CancellationToken token) override;
    Platform::Tasks::Task<Utils::Result<RewardAmount>>
    ClaimTodayRewardAsync(Platform::Tasks::CancellationToken token) override;

private:
    struct State {
        std::shared_ptr<IDailyRewards> origin;
        ::UI::Popups::PopupPtr rewardPopup;
        Platform::Tasks::CancellationToken destroyToken;
        std::int32_t rewardDay = 0;
    };
    static Platform::Tasks::Task<std::int32_t> ReadDay(std::shared_ptr<State> state,
                                                       Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<Utils::Result<RewardAmount>> Claim(std::shared_ptr<State> state,
                                                                    Platform::Tasks::CancellationToken token);
    std::shared_ptr<IDailyRewards> origin;
    std::shared_ptr<State> state;
};

} // namespace Features::DailyRewards

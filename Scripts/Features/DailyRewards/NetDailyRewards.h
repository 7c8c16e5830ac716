#pragma once
// Daily rewards through the game server (day, can-claim, claim) and the HTTP API (the amounts).
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Scripts/Features/DailyRewards/Core/IDailyRewardsCore.h"
#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/Services/Net/Config/INetConfig.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Features::DailyRewards {

class NetDailyRewards final : public IDailyRewards {
public:
    static constexpr const char* RewardsByDaysPath = "RewardsByDays";
    static constexpr const char* CannotClaim = "Cannot claim reward";
    // Days of the cycle answered when the amounts cannot be fetched.
    static constexpr int FallbackDays = 7;

    struct RewardsByDaysResponse {
        std::optional<std::vector<std::int32_t>> RewardsByDays;
        template <class F>
        void Fields(F&& field) {
            field("RewardsByDays", RewardsByDays);
        }
    };

    // The configuration must outlive this object; the server client is held weakly.
    NetDailyRewards(std::shared_ptr<Core::IDailyRewardsCore> dailyRewardsCore, Platform::Ref<INetApi> netApi,
                    const Services::Net::Config::INetConfig& netConfig);

    Platform::Tasks::Task<std::vector<RewardAmount>>
    RewardsByDaysAsync(Platform::Tasks::CancellationToken token) override;
    Platform::Tasks::Task<std::int32_t> CurrentRewardDayAsync(Platform::Tasks::CancellationToken token) override;
    Platform::Tasks::Task<bool> CanClaimAsync(Platform::Tasks::CancellationToken token) override;
    Platform::Tasks::Task<Utils::Result<RewardAmount>>
    ClaimTodayRewardAsync(Platform::Tasks::CancellationToken token) override;

    // The amounts of an answer body; FormatException or NullReferenceException for one without them.
    static std::vector<RewardAmount> ParseRewards(std::string_view body);

private:
    static Platform::Tasks::Task<std::vector<RewardAmount>>
    FetchRewards(std::shared_ptr<Services::Net::IHttpClient> http, std::string url,
                 Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<Utils::Result<RewardAmount>> Claim(std::shared_ptr<Core::IDailyRewardsCore> core,
                                                                    Platform::Tasks::CancellationToken token);

    std::shared_ptr<Core::IDailyRewardsCore> dailyRewardsCore;
    Platform::Ref<INetApi> netApi;
    const Services::Net::Config::INetConfig* netConfig;
};

} // namespace Features::DailyRewards

#pragma once
// The daily-reward exchanges over the server client: requests 61, 62 and 60, answered by 102, 103 and 101.
// The server client takes one handler per code, so build one core per server client.
#include <memory>

#include "Platform/Scene/Ref.h"
#include "Scripts/Features/DailyRewards/Core/IDailyRewardsCore.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "Scripts/Services/Net/NetProperties/MessageNetProperty.h"

namespace Features::DailyRewards::Core {

class NetDailyRewardsCore final : public IDailyRewardsCore {
public:
    // `netApi` must outlive the core. A second core on one server client fails with
    // "Already subscribed on RewardDay".
    explicit NetDailyRewardsCore(Platform::Ref<INetApi> netApi);

    System::Event<void()>& ShowDailyRewardPopup() override { return *showDailyRewardPopup; }
    Services::Net::NetProperties::INetProperty<std::int32_t>& RewardDay() override { return *rewardDay; }
    Services::Net::NetProperties::INetProperty<bool>& CanClaimReward() override { return *canClaimReward; }
    Services::Net::NetMethods::INetMethod<std::int32_t, ZuzezNet::EmptyData>& ClaimReward() override {
        return *claimReward;
    }

private:
    std::shared_ptr<Services::Net::NetProperties::MessageNetProperty<std::int32_t>> rewardDay;
    std::shared_ptr<Services::Net::NetProperties::MessageNetProperty<bool>> canClaimReward;
    std::shared_ptr<Services::Net::NetMethods::MessageNetMethod<std::int32_t, ZuzezNet::EmptyData>> claimReward;
    // Shared with the code-100 handler, which outlives nothing it may not.
    std::shared_ptr<System::Event<void()>> showDailyRewardPopup = std::make_shared<System::Event<void()>>();
};

} // namespace Features::DailyRewards::Core

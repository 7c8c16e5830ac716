#pragma once
// The three daily-reward exchanges with the game server, and its unprompted "show the popup" message.
#include <cstdint>

#include "Common/System/Event.h"
#include "Scripts/Services/Net/NetMethods/INetMethod.h"
#include "Scripts/Services/Net/NetProperties/INetProperty.h"
#include "ZuzezNet/EmptyData.h"

namespace Features::DailyRewards::Core {

class IDailyRewardsCore {
public:
    virtual ~IDailyRewardsCore() = default;
    virtual System::Event<void()>& ShowDailyRewardPopup() = 0;
    virtual Services::Net::NetProperties::INetProperty<std::int32_t>& RewardDay() = 0;
    virtual Services::Net::NetProperties::INetProperty<bool>& CanClaimReward() = 0;
    virtual Services::Net::NetMethods::INetMethod<std::int32_t, ZuzezNet::EmptyData>& ClaimReward() = 0;
};

} // namespace Features::DailyRewards::Core

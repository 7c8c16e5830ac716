/*
 * Connects the daily-reward properties and the claim method to the network API. Requests leave
 * through one shared lambda, and answers come back separately, through subscriptions by message
 * code. The constructor does all the wiring and creates each object before subscribing it.
 */
#include "Scripts/Features/DailyRewards/Core/NetDailyRewardsCore.h"

#include "Scripts/Services/Net/NetApiExtensions.h"
#include "Scripts/Services/Net/NetMethods/NetMethodExtensions.h"

namespace Features::DailyRewards::Core {

using Services::Net::NetMethods::NetMethodExtensions;
using ZuzezNet::ClientMessageCode;
using ZuzezNet::ServerMessageCode;

NetDailyRewardsCore::NetDailyRewardsCore(Platform::Ref<INetApi> netApi) {
    // Holds the API reference by value, because the copies given to the three objects are called
    // after the constructor has returned.
    auto request = [api = netApi](ClientMessageCode code, std::shared_ptr<const ZuzezNet::AbstractData> data) {
        NetApiExtensions::RequestAndForget(*api, code, std::move(data));
    };
    rewardDay = std::make_shared<Services::Net::NetProperties::MessageNetProperty<std::int32_t>>(
        ClientMessageCode::RequestCurrentRewardDay, request);
    canClaimReward = std::make_shared<Services::Net::NetProperties::MessageNetProperty<bool>>(
        ClientMessageCode::RequestCanClaimReward, request);
    claimReward = std::make_shared<Services::Net::NetMethods::MessageNetMethod<std::int32_t, ZuzezNet::EmptyData>>(
        ClientMessageCode::RequestDailyReward, request);

    // Each request code has its answer code: RequestCurrentRewardDay and RewardDay,
    // RequestCanClaimReward and CanClaimReward, RequestDailyReward and DailyRewarded.
    NetMethodExtensions::SubscribeInt(rewardDay, *netApi, ServerMessageCode::RewardDay);
    NetMethodExtensions::SubscribeBool(canClaimReward, *netApi, ServerMessageCode::CanClaimReward);
    NetMethodExtensions::SubscribeInt(claimReward, *netApi, ServerMessageCode::DailyRewarded);
    // The handler holds the event weakly, so a message that arrives after the event is gone does
    // nothing.
    netApi->SubscribeOn(ServerMessageCode::ShowDailyRewardPopup,
                        [event = std::weak_ptr<System::Event<void()>>(showDailyRewardPopup)](const ZuzezNet::Message&) {
                            auto alive = event.lock();
                            if (alive && !alive->Empty()) alive->Raise();
                        });
}

} // namespace Features::DailyRewards::Core

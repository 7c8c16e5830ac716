#pragma once
// The rewarded-ad loading screen, as the popups that offer more coins see it.
#include <functional>

#include "Common/System/TypeName.h"

namespace Features::UI::Popups::RewardAd {

class IRewardedAdScreen {
public:
    virtual ~IRewardedAdScreen() = default;
    // Opens the loading screen, which shows a rewarded ad as soon as one is ready; once the ad has been
    // watched it runs `onSuccess` and asks the server for the reward.
    virtual void StartShowing(std::function<void()> onSuccess) = 0;
};

} // namespace Features::UI::Popups::RewardAd

ZUZEZ_TYPE_NAME(Features::UI::Popups::RewardAd::IRewardedAdScreen, "Features.UI.Popups.RewardAd.IRewardedAdScreen");

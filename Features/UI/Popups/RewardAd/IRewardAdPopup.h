#pragma once
// The rewarded-ad offer, as the multiplayer lobby asks for it.
#include "Common/System/TypeName.h"

namespace Features::UI::Popups::RewardAd {

class IRewardAdPopup {
public:
    enum class Reason { NotEnoughMoney = 0, Request = 1 };

    virtual ~IRewardAdPopup() = default;
    virtual void SuggestRewardedAd(Reason reason) = 0;
};

} // namespace Features::UI::Popups::RewardAd

ZUZEZ_TYPE_NAME(Features::UI::Popups::RewardAd::IRewardAdPopup, "Features.UI.Popups.RewardAd.IRewardAdPopup");

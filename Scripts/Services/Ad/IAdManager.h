#pragma once
// The one door to advertising: one unit per kind. Decorators build a new wrapper at each read, so keep what
// you read for as long as you need its state.
#include <memory>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Services/Ad/Banners/IBanner.h"
#include "Scripts/Services/Ad/Interstitials/IInterstitialAd.h"
#include "Scripts/Services/Ad/RewardedAds/IRewardedAd.h"

namespace Ad {

class IAdManager {
public:
    virtual ~IAdManager() = default;
    virtual std::shared_ptr<Services::Ad::Banners::IBanner> Banner() = 0;
    virtual std::shared_ptr<Services::Ad::RewardedAds::IRewardedAd> RewardedAd() = 0;
    virtual std::shared_ptr<Services::Ad::Interstitials::IInterstitialAd> InterstitialAd() = 0;
};

// A manager that is a scene component; the chain of decorators is formed by their `origin` references.
class AbstractAdManager : public Platform::Component, public IAdManager {};

} // namespace Ad

ZUZEZ_TYPE_NAME(Ad::IAdManager, "Ad.IAdManager");
ZUZEZ_TYPE_NAME(Ad::AbstractAdManager, "Ad.AbstractAdManager");

#pragma once
// The manager of a web build: every unit is a null object.
#include <memory>

#include "Scripts/Services/Ad/IAdManager.h"
#include "Scripts/Services/Ad/Web/WebAds.h"

namespace Services::Ad {

class WebWrapAdManager final : public ::Ad::AbstractAdManager {
public:
    std::shared_ptr<Banners::IBanner> Banner() override { return banner; }
    std::shared_ptr<RewardedAds::IRewardedAd> RewardedAd() override { return rewardedAd; }
    std::shared_ptr<Interstitials::IInterstitialAd> InterstitialAd() override { return interstitialAd; }

protected:
    // The web platform's rewarded ads; nothing reads them yet.
    void Start() override { webAds = Web::IWebAds::Default(); }

private:
    std::shared_ptr<Web::IWebAds> webAds;
    std::shared_ptr<Banners::IBanner> banner = std::make_shared<Banners::IBanner::Null>();
    std::shared_ptr<RewardedAds::IRewardedAd> rewardedAd = std::make_shared<RewardedAds::IRewardedAd::Null>();
    std::shared_ptr<Interstitials::IInterstitialAd> interstitialAd =
        std::make_shared<Interstitials::IInterstitialAd::Null>();
};

} // namespace Services::Ad

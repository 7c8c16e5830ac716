#pragma once
// The ad units over the advertising SDK, one scene component per kind, and the manager that hands them out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Services/AdSdk.h"
#include "Scripts/Services/Ad/FullScreenAdAdapter.h"
#include "Scripts/Services/Ad/IAdManager.h"

class SdkInterstitialAdapter final : public Services::Ad::FullScreenAdAdapter,
                                     public Services::Ad::Interstitials::IInterstitialAd {
public:
    explicit SdkInterstitialAdapter(std::string unitId);
    Services::Ad::AdStatus Status() override { return status; }
    void Load() override { RequestInterstitial(); }
    // Only a Ready ad is shown; otherwise an error is logged and nothing changes.
    void Show() override;
    void RequestInterstitial();
};

namespace Services::Ad::RewardedAds {

class SdkRewardedAdAdapter final : public FullScreenAdAdapter, public IRewardedAd {
public:
    explicit SdkRewardedAdAdapter(std::string unitId);
    AdStatus Status() override { return status; }
    void Load() override { RequestRewardedAd(); }
    // Only a Ready ad is shown; `onSuccess` runs at most once for this show, after the status has settled.
    void Show(std::function<void()> onSuccess) override;
    void RequestRewardedAd();

protected:
    void OnRewarded(const Platform::Services::Ads::Reward& reward) override;
    void OnShowEnded() override { onSuccessCallback = nullptr; }

private:
    std::function<void()> onSuccessCallback;
};

} // namespace Services::Ad::RewardedAds

namespace Services::Ad::Banners {

class SdkBannerAdapter final : public Platform::Component, public IBanner {
public:
    explicit SdkBannerAdapter(std::string unitId);
    // Replaces the banner: the current one is destroyed before the new one is made.
    void ShowNewBanner() override { RequestBanner(); }
    void HideCurrentBanner() override;
    void RequestBanner();

    // The banner size for the safe area's width.
    static Platform::Services::Ads::AdSize CurrentBannerAdSize();
    static float GetScreenWidthDp();

protected:
    void OnDestroy() override;

private:
    void DropBanner();
    std::string unitId;
    std::shared_ptr<Platform::Services::Ads::IBannerView> banner;
    std::vector<System::Subscription> subs;
};

} // namespace Services::Ad::Banners

namespace Services::Ad {

// The manager over the three adapters. Build it with Create, which puts all four on one scene object.
class SdkAdManager final : public ::Ad::AbstractAdManager {
public:
    // The ad-unit ids, settings of the build.
    static const std::string BannerId;
    static const std::string InterstitialId;
    static const std::string RewardedId;

    SdkAdManager(Banners::SdkBannerAdapter* bannerDemoScript, RewardedAds::SdkRewardedAdAdapter* rewardedAdDemoScript,
                 SdkInterstitialAdapter* interstitialDemoScript);

    static SdkAdManager& Create(Platform::SceneObject& object);

    std::shared_ptr<Banners::IBanner> Banner() override;
    std::shared_ptr<RewardedAds::IRewardedAd> RewardedAd() override;
    std::shared_ptr<Interstitials::IInterstitialAd> InterstitialAd() override;

protected:
    void Awake() override;

private:
    Platform::Ref<Banners::SdkBannerAdapter> bannerDemoScript;
    Platform::Ref<RewardedAds::SdkRewardedAdAdapter> rewardedAdDemoScript;
    Platform::Ref<SdkInterstitialAdapter> interstitialDemoScript;
};

} // namespace Services::Ad

#pragma once
// Decorators of single ad units: analytics, logging, and the banner's lift of the screens above it.
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Services/Ad/IAdManager.h"

namespace Services::Ad::RewardedAds {

// Sends "ad_shown" before each show of a Ready ad.
class AnalyticsRewardedAd final : public IRewardedAd {
public:
    explicit AnalyticsRewardedAd(std::shared_ptr<IRewardedAd> origin);
    AdStatus Status() override { return origin->Status(); }
    void Load() override { origin->Load(); }
    void Show(std::function<void()> onSuccess) override;

private:
    std::shared_ptr<IRewardedAd> origin;
};

// Logs each call, and the status whenever it differs from the one this wrapper read last.
class LogRewardedAd final : public IRewardedAd {
public:
    explicit LogRewardedAd(std::shared_ptr<IRewardedAd> origin);
    AdStatus Status() override;
    void Load() override;
    void Show(std::function<void()> onSuccess) override;

private:
    std::shared_ptr<IRewardedAd> origin;
    std::optional<AdStatus> previousStatus;
};

} // namespace Services::Ad::RewardedAds

namespace Services::Ad::Interstitials {

class LogInterstitialAd final : public IInterstitialAd {
public:
    explicit LogInterstitialAd(std::shared_ptr<IInterstitialAd> origin);
    AdStatus Status() override;
    void Load() override;
    void Show() override;

private:
    std::shared_ptr<IInterstitialAd> origin;
    std::optional<AdStatus> previousStatus;
};

} // namespace Services::Ad::Interstitials

namespace Services::Ad::Banners {

class LogBanner final : public IBanner {
public:
    explicit LogBanner(std::shared_ptr<IBanner> origin);
    void ShowNewBanner() override;
    void HideCurrentBanner() override;

private:
    std::shared_ptr<IBanner> origin;
};

using AdaptiveScreens = std::vector<Platform::Ref<Platform::UI::RectTransform>>;

// Showing lifts every adaptive screen's bottom edge by 0.9 of the banner's height; hiding puts it back.
class ScreenAdaptationBanner final : public IBanner {
public:
    static constexpr float Ratio = 0.9f;

    // `adaptiveScreens` is read at each call, so screens added later count.
    ScreenAdaptationBanner(std::shared_ptr<IBanner> banner, std::shared_ptr<const AdaptiveScreens> adaptiveScreens);
    void ShowNewBanner() override;
    void HideCurrentBanner() override;

private:
    void SetOffset(float offset);
    std::shared_ptr<IBanner> banner;
    std::shared_ptr<const AdaptiveScreens> adaptiveScreens;
};

} // namespace Services::Ad::Banners

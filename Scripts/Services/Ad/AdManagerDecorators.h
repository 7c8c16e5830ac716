#pragma once
// Manager decorators: scene components around another manager, their `origin`. Each wrapping property
// builds a new wrapper on every read. One arrangement that gives every effect is LogAds, then AnalyticAds,
// then AutoLoadAds, then ScreenAdaptationAds, then SdkAdManager.
#include <memory>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Services/Ad/IAdManager.h"
#include "Scripts/Services/Ad/UnitDecorators.h"

namespace Services::Ad {

// Reports rewarded shows to analytics.
class AnalyticAds final : public ::Ad::AbstractAdManager {
public:
    explicit AnalyticAds(::Ad::AbstractAdManager* origin);
    std::shared_ptr<Banners::IBanner> Banner() override { return origin->Banner(); }
    std::shared_ptr<RewardedAds::IRewardedAd> RewardedAd() override;
    std::shared_ptr<Interstitials::IInterstitialAd> InterstitialAd() override { return origin->InterstitialAd(); }

protected:
    void Awake() override;

private:
    Platform::Ref<::Ad::AbstractAdManager> origin;
};

// Shows the first banner and keeps the full-screen units loaded: every `retryDelay` seconds of game time an
// Idle unit is asked to load.
class AutoLoadAds final : public ::Ad::AbstractAdManager {
public:
    explicit AutoLoadAds(::Ad::AbstractAdManager* origin, float retryDelay = 1, bool showBannerOnStart = true);
    std::shared_ptr<Banners::IBanner> Banner() override { return origin->Banner(); }
    std::shared_ptr<RewardedAds::IRewardedAd> RewardedAd() override { return origin->RewardedAd(); }
    std::shared_ptr<Interstitials::IInterstitialAd> InterstitialAd() override { return origin->InterstitialAd(); }

    float retryDelay;
    bool showBannerOnStart;

protected:
    void Awake() override;
    void Start() override;

private:
    static Platform::Tasks::Task<void> Run(Platform::Ref<AutoLoadAds> self, Platform::Tasks::CancellationToken token);
    Platform::Ref<::Ad::AbstractAdManager> origin;
};

// Logs every call.
class LogAds final : public ::Ad::AbstractAdManager {
public:
    explicit LogAds(::Ad::AbstractAdManager* origin);
    std::shared_ptr<Banners::IBanner> Banner() override;
    std::shared_ptr<RewardedAds::IRewardedAd> RewardedAd() override;
    std::shared_ptr<Interstitials::IInterstitialAd> InterstitialAd() override;

    // Developer actions for scene controls.
    void ShowBanner() { Banner()->ShowNewBanner(); }
    void HideBanner() { Banner()->HideCurrentBanner(); }

protected:
    void Awake() override;

private:
    Platform::Ref<::Ad::AbstractAdManager> origin;
};

// Lifts the adaptive screens above the banner.
class ScreenAdaptationAds final : public ::Ad::AbstractAdManager {
public:
    explicit ScreenAdaptationAds(::Ad::AbstractAdManager* origin);
    std::shared_ptr<Banners::IBanner> Banner() override;
    std::shared_ptr<RewardedAds::IRewardedAd> RewardedAd() override { return Origin().RewardedAd(); }
    std::shared_ptr<Interstitials::IInterstitialAd> InterstitialAd() override { return Origin().InterstitialAd(); }

    // Replaces the list of adaptive screens with these, in order.
    void Construct(const std::vector<Platform::UI::RectTransform*>& screens);

private:
    ::Ad::AbstractAdManager& Origin() const;
    Platform::Ref<::Ad::AbstractAdManager> origin;
    std::shared_ptr<Banners::AdaptiveScreens> adaptiveScreens = std::make_shared<Banners::AdaptiveScreens>();
};

} // namespace Services::Ad

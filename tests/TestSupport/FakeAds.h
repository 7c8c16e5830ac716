#pragma once
// Scriptable ad units and a manager handing them out, for the screens that show ads. A test sets the status,
// reads what was called, and grants or dismisses a rewarded show by hand.
#include <functional>
#include <memory>
#include <utility>

#include "Scripts/Services/Ad/IAdManager.h"

namespace TestSupport {

class FakeBanner final : public Services::Ad::Banners::IBanner {
public:
    int shows = 0, hides = 0;
    bool visible = false;
    void ShowNewBanner() override {
        ++shows;
        visible = true;
    }
    void HideCurrentBanner() override {
        ++hides;
        visible = false;
    }
};

class FakeRewardedAd final : public Services::Ad::RewardedAds::IRewardedAd {
public:
    Services::Ad::AdStatus status = Services::Ad::AdStatus::Idle;
    // When set, Load makes the unit Ready at once; otherwise it stays Loading until the test sets it.
    bool readyOnLoad = false;
    int loads = 0, shows = 0;
    std::function<void()> pending; // the reward action of the show on screen

    Services::Ad::AdStatus Status() override { return status; }
    void Load() override {
        ++loads;
        status = readyOnLoad ? Services::Ad::AdStatus::Ready : Services::Ad::AdStatus::Loading;
    }
    void Show(std::function<void()> onSuccess) override {
        ++shows;
        if (status != Services::Ad::AdStatus::Ready) return;
        status = Services::Ad::AdStatus::Showing;
        pending = std::move(onSuccess);
    }
    // The viewer watched to the end: Idle, then the reward, once.
    void Grant() {
        status = Services::Ad::AdStatus::Idle;
        if (auto action = std::exchange(pending, nullptr)) action();
    }
    // Closed early, or failed to show: no reward.
    void Dismiss() {
        status = Services::Ad::AdStatus::Idle;
        pending = nullptr;
    }
};

class FakeInterstitialAd final : public Services::Ad::Interstitials::IInterstitialAd {
public:
    Services::Ad::AdStatus status = Services::Ad::AdStatus::Idle;
    int loads = 0, shows = 0;
    Services::Ad::AdStatus Status() override { return status; }
    void Load() override {
        ++loads;
        status = Services::Ad::AdStatus::Loading;
    }
    void Show() override {
        ++shows;
        if (status == Services::Ad::AdStatus::Ready) status = Services::Ad::AdStatus::Showing;
    }
};

// A scene component, so it stands wherever a manager of the scene is expected.
class FakeAdManager final : public Ad::AbstractAdManager {
public:
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    std::shared_ptr<FakeRewardedAd> rewarded = std::make_shared<FakeRewardedAd>();
    std::shared_ptr<FakeInterstitialAd> interstitial = std::make_shared<FakeInterstitialAd>();
    int bannerReads = 0, rewardedReads = 0, interstitialReads = 0;

    std::shared_ptr<Services::Ad::Banners::IBanner> Banner() override {
        ++bannerReads;
        return banner;
    }
    std::shared_ptr<Services::Ad::RewardedAds::IRewardedAd> RewardedAd() override {
        ++rewardedReads;
        return rewarded;
    }
    std::shared_ptr<Services::Ad::Interstitials::IInterstitialAd> InterstitialAd() override {
        ++interstitialReads;
        return interstitial;
    }
};

} // namespace TestSupport

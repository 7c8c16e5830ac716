/*
 * Ad managers that wrap another manager and pass its units on, either as they are or inside a
 * wrapper that adds one effect. Each call goes down to origin first, so stacked managers give
 * nested wrappers with the innermost manager's unit at the core. Three of the four check their
 * origin in Awake, before it is used.
 */
#include "Scripts/Services/Ad/AdManagerDecorators.h"

#include "Platform/Tasks/Awaitables.h"

namespace Services::Ad {

namespace {
void Require(const Platform::Ref<::Ad::AbstractAdManager>& origin, const char* message) {
    if (!origin) {
        if (message) throw System::NullReferenceException(message);
        throw System::NullReferenceException("element of type Ad.AbstractAdManager is null");
    }
}
} // namespace

AnalyticAds::AnalyticAds(::Ad::AbstractAdManager* o) : origin(Platform::RefOf(o)) {}
void AnalyticAds::Awake() { Require(origin, nullptr); }
std::shared_ptr<RewardedAds::IRewardedAd> AnalyticAds::RewardedAd() {
    return std::make_shared<RewardedAds::AnalyticsRewardedAd>(origin->RewardedAd());
}

AutoLoadAds::AutoLoadAds(::Ad::AbstractAdManager* o, float retryDelay, bool showBannerOnStart)
    : retryDelay(retryDelay), showBannerOnStart(showBannerOnStart), origin(Platform::RefOf(o)) {}
void AutoLoadAds::Awake() { Require(origin, "Origin is not found"); }
void AutoLoadAds::Start() { Run(Platform::RefOf(this), DestroyCancellationToken()).Detach(); }

// The loop has no end condition of its own; the destroy token given to each Delay is what stops
// it.
Platform::Tasks::Task<void> AutoLoadAds::Run(Platform::Ref<AutoLoadAds> self,
                                             Platform::Tasks::CancellationToken token) {
    co_await Platform::Tasks::Delay(self->retryDelay, Platform::TimeBase::Game, token);
    // Both units are fetched once and polled for the whole run, since wrapping managers build a
    // new object on every read.
    auto rewarded = self->RewardedAd();
    auto interstitial = self->InterstitialAd();
    if (self->showBannerOnStart) self->Banner()->ShowNewBanner();
    while (true) {
        // Loading, Ready and Showing units are left alone; one that is Idle again is picked up on
        // the next round, one second later by default.
        if (rewarded->Status() == AdStatus::Idle) rewarded->Load();
        if (interstitial->Status() == AdStatus::Idle) interstitial->Load();
        co_await Platform::Tasks::Delay(self->retryDelay, Platform::TimeBase::Game, token);
    }
}

LogAds::LogAds(::Ad::AbstractAdManager* o) : origin(Platform::RefOf(o)) {}
void LogAds::Awake() { Require(origin, "Origin not found"); }
std::shared_ptr<Banners::IBanner> LogAds::Banner() { return std::make_shared<Banners::LogBanner>(origin->Banner()); }
std::shared_ptr<RewardedAds::IRewardedAd> LogAds::RewardedAd() {
    return std::make_shared<RewardedAds::LogRewardedAd>(origin->RewardedAd());
}
std::shared_ptr<Interstitials::IInterstitialAd> LogAds::InterstitialAd() {
    return std::make_shared<Interstitials::LogInterstitialAd>(origin->InterstitialAd());
}

ScreenAdaptationAds::ScreenAdaptationAds(::Ad::AbstractAdManager* o) : origin(Platform::RefOf(o)) {}
::Ad::AbstractAdManager& ScreenAdaptationAds::Origin() const { return *origin; }
std::shared_ptr<Banners::IBanner> ScreenAdaptationAds::Banner() {
    return std::make_shared<Banners::ScreenAdaptationBanner>(Origin().Banner(), adaptiveScreens);
}
void ScreenAdaptationAds::Construct(const std::vector<Platform::UI::RectTransform*>& screens) {
    // Refilled in place, not replaced: banners get this list as a shared pointer, so those holding
    // it see the new screens.
    adaptiveScreens->clear();
    for (auto* screen : screens)
        adaptiveScreens->push_back(Platform::RefOf(screen));
}

} // namespace Services::Ad

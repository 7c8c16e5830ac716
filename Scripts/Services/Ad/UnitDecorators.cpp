/*
 * Wraps ad units so that a call also logs, counts a shown ad or moves screens, and still reaches
 * the unit beneath. A wrapper has the same interface as what it wraps, so wrappers can be stacked.
 * The order matters where one reads the status: with AnalyticsRewardedAd over LogRewardedAd, the
 * status check before a show counts as a read in the log. The constructors pass what they are
 * given through EnsureNotNull, so the methods use it without a check.
 */
#include "Scripts/Services/Ad/UnitDecorators.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"
#include "Scripts/Services/Ad/SdkAdapters.h"
#include "Scripts/Services/Analytics/GameStatistics.h"

namespace Services::Ad {
namespace {
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

// Logs "<prefix>, Status: <name>" when the status differs from the one this wrapper read last.
AdStatus LogChange(const char* prefix, AdStatus status, std::optional<AdStatus>& previous) {
    // An empty `previous` differs from any status, so the first read always logs. Reads of Idle,
    // Loading, Loading, Ready give three lines.
    if (previous != status) Platform::Debug::Log(fmt::format("{0}, Status: {1}", prefix, ToString(status)));
    previous = status;
    return status;
}
} // namespace

namespace RewardedAds {

AnalyticsRewardedAd::AnalyticsRewardedAd(std::shared_ptr<IRewardedAd> o) : origin(EnsureNotNull(std::move(o))) {}

void AnalyticsRewardedAd::Show(std::function<void()> onSuccess) {
    // Read before the show, since showing changes the status. A call on an ad that is not Ready is
    // forwarded but not counted.
    if (origin->Status() == AdStatus::Ready) GameStatistics::AdShown();
    origin->Show(std::move(onSuccess));
}

LogRewardedAd::LogRewardedAd(std::shared_ptr<IRewardedAd> o) : origin(EnsureNotNull(std::move(o))) {}
AdStatus LogRewardedAd::Status() { return LogChange("Ads Rewarded", origin->Status(), previousStatus); }
void LogRewardedAd::Load() {
    Platform::Debug::Log("Ads Rewarded, Load");
    origin->Load();
}
void LogRewardedAd::Show(std::function<void()> onSuccess) {
    Platform::Debug::Log("Ads Rewarded, Show");
    origin->Show(std::move(onSuccess));
}

} // namespace RewardedAds

namespace Interstitials {

LogInterstitialAd::LogInterstitialAd(std::shared_ptr<IInterstitialAd> o) : origin(EnsureNotNull(std::move(o))) {}
AdStatus LogInterstitialAd::Status() { return LogChange("Ads Interstitial", origin->Status(), previousStatus); }
void LogInterstitialAd::Load() {
    Platform::Debug::Log("Ads Interstitial, Load");
    origin->Load();
}
void LogInterstitialAd::Show() {
    Platform::Debug::Log("Ads Interstitial, Show");
    origin->Show();
}

} // namespace Interstitials

namespace Banners {

LogBanner::LogBanner(std::shared_ptr<IBanner> o) : origin(EnsureNotNull(std::move(o))) {}
void LogBanner::ShowNewBanner() {
    Platform::Debug::Log("Ads Banner, ShowNewBanner");
    origin->ShowNewBanner();
}
void LogBanner::HideCurrentBanner() {
    Platform::Debug::Log("Ads Banner, HideCurrentBanner");
    origin->HideCurrentBanner();
}

ScreenAdaptationBanner::ScreenAdaptationBanner(std::shared_ptr<IBanner> b,
                                               std::shared_ptr<const AdaptiveScreens> screens)
    : banner(EnsureNotNull(std::move(b))), adaptiveScreens(EnsureNotNull(std::move(screens))) {}

void ScreenAdaptationBanner::ShowNewBanner() {
    banner->ShowNewBanner();
    // The lift is applied at once, without waiting for the banner to load. A height of 50 gives
    // 0.9 * 50 = 45.
    SetOffset(Ratio * static_cast<float>(SdkBannerAdapter::CurrentBannerAdSize().height));
}

void ScreenAdaptationBanner::HideCurrentBanner() {
    banner->HideCurrentBanner();
    SetOffset(0);
}

void ScreenAdaptationBanner::SetOffset(float offset) {
    Platform::Debug::Log(fmt::format("ScreenAdaptationBanner SetOffset {0}", offset));
    for (const auto& screen : *adaptiveScreens) {
        Platform::UI::RectTransform* rt = screen.Get();
        if (!rt) continue; // a screen destroyed since it was listed
        // The offset replaces the old one and is not added to it, so a second show with a height
        // of 50 leaves 45 rather than 90; x is kept.
        rt->SetOffsetMin({rt->OffsetMin().x, offset});
    }
}

} // namespace Banners
} // namespace Services::Ad

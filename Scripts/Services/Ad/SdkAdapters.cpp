/*
 * Turns calls on the ad units into work for the advertising SDK. The interstitial and rewarded
 * adapters check the status and leave loading and showing to FullScreenAdAdapter, while the banner
 * adapter owns its view and subscriptions itself. SdkAdManager::Create puts the adapters and the
 * manager on one scene object; each read from the manager returns a small unit that forwards to an
 * adapter. The state therefore lives in the adapters, and two units of one kind see the same
 * status.
 */
#include "Scripts/Services/Ad/SdkAdapters.h"

#include <fmt/format.h>

#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Screen.h"

#ifndef ZUZEZ_AD_BANNER_ID
#define ZUZEZ_AD_BANNER_ID "placeholder-banner"
#endif
#ifndef ZUZEZ_AD_INTERSTITIAL_ID
#define ZUZEZ_AD_INTERSTITIAL_ID "placeholder-interstitial"
#endif
#ifndef ZUZEZ_AD_REWARDED_ID
#define ZUZEZ_AD_REWARDED_ID "placeholder-rewarded"
#endif

using Platform::Services::Ads::AdKind;
using Platform::Services::Ads::IAdSdk;
using Services::Ad::AdStatus;

// ---- interstitial ----

SdkInterstitialAdapter::SdkInterstitialAdapter(std::string unitId)
    : FullScreenAdAdapter(AdKind::Interstitial, std::move(unitId)) {}

void SdkInterstitialAdapter::RequestInterstitial() {
    Request();
    DisplayMessage("Interstitial is requested");
}

void SdkInterstitialAdapter::Show() {
    if (status != AdStatus::Ready) {
        Platform::Debug::LogError("Interstitial is not ready to show, status: " + Services::Ad::ToString(status));
        return;
    }
    // Set before ShowLoaded, because the ad's events may change the status during that call and a
    // later assignment would overwrite them.
    status = AdStatus::Showing;
    if (!ShowLoaded()) {
        DisplayMessage("Interstitial is not ready yet");
        status = Settled();
    }
}

namespace Services::Ad::RewardedAds {

SdkRewardedAdAdapter::SdkRewardedAdAdapter(std::string unitId)
    : FullScreenAdAdapter(AdKind::Rewarded, std::move(unitId)) {}

void SdkRewardedAdAdapter::RequestRewardedAd() {
    DisplayMessage("RewardedAd is not ready yet");
    Request();
    DisplayMessage("Rewarded Ad is requested");
}

void SdkRewardedAdAdapter::Show(std::function<void()> onSuccess) {
    if (status != AdStatus::Ready) {
        Platform::Debug::LogError("Rewarded ad is not ready to show, status: " + ToString(status));
        return;
    }
    // The status settles before the caller's action runs, so `onSuccess` sees Ready, Loading or
    // Idle rather than Showing and can request the next ad at once. An empty `onSuccess` is
    // allowed.
    onSuccessCallback = [this, onSuccess = std::move(onSuccess)] {
        status = Settled();
        if (onSuccess) onSuccess();
    };
    status = AdStatus::Showing;
    if (!ShowLoaded()) {
        DisplayMessage("RewardedAd is not ready yet");
        // No show began, so the stored action must not wait for a reward from some later show.
        onSuccessCallback = nullptr;
        status = Settled();
    }
}

void SdkRewardedAdAdapter::OnRewarded(const Platform::Services::Ads::Reward& reward) {
    DisplayMessage(fmt::format("HandleRewarded event received: amout = {0}, type = {1}", reward.amount, reward.type));
    // One reward per show: the action is taken before it runs.
    if (auto action = std::exchange(onSuccessCallback, nullptr)) action();
}

} // namespace Services::Ad::RewardedAds

// ---- banner ----

namespace Services::Ad::Banners {

SdkBannerAdapter::SdkBannerAdapter(std::string unitId) : unitId(std::move(unitId)) {}

Platform::Services::Ads::AdSize SdkBannerAdapter::CurrentBannerAdSize() {
    // The width loses its fraction twice, first in pixels and then in dp: a safe area of 1080.7
    // pixels counts as 1080, and if that converts to 411.4 dp the SDK is asked for 411.
    const int width = static_cast<int>(Platform::UI::Screen::SafeArea().width);
    return IAdSdk::Current().StickyBannerSize(
        static_cast<int>(Platform::UI::Screen::PixelsToDp(static_cast<float>(width))));
}

float SdkBannerAdapter::GetScreenWidthDp() {
    return Platform::UI::Screen::PixelsToDp(Platform::UI::Screen::SafeArea().width);
}

void SdkBannerAdapter::RequestBanner() {
    IAdSdk& sdk = IAdSdk::Current();
    sdk.SetAgeRestrictedUser(true);
    DropBanner();
    banner = sdk.CreateBanner(unitId, CurrentBannerAdSize());
    auto& b = *banner;
    // Builds a handler that logs a fixed text. It keeps only the pointer, so pass string literals,
    // which live as long as the program.
    auto message = [](const char* text) { return [text] { Platform::Debug::Log(text); }; };
    subs.push_back(b.Loaded.Subscribe([this] {
        Platform::Debug::Log("HandleAdLoaded event received");
        // The view is shown when its load succeeds, not when it is requested; a failed load is
        // only logged.
        if (banner) banner->Show();
    }));
    subs.push_back(b.FailedToLoad.Subscribe(
        [](const std::string& m) { Platform::Debug::Log("HandleAdFailedToLoad event received with message: " + m); }));
    subs.push_back(b.ReturnedToApplication.Subscribe(message("HandleReturnedToApplication event received")));
    subs.push_back(b.LeftApplication.Subscribe(message("HandleLeftApplication event received")));
    subs.push_back(b.Clicked.Subscribe(message("HandleAdClicked event received")));
    subs.push_back(b.Impression.Subscribe([](const std::optional<std::string>& data) {
        Platform::Debug::Log("HandleImpression event received with data: " + data.value_or("null"));
    }));
    // Started after the subscriptions, so a result raised during the call is still heard.
    b.Load();
    Platform::Debug::Log("Banner is requested");
}

void SdkBannerAdapter::HideCurrentBanner() { DropBanner(); }

// Shared by hiding, replacing and destruction. The member is emptied before Destroy runs, and with
// no banner there is nothing to destroy, so the call can be repeated.
void SdkBannerAdapter::DropBanner() {
    subs.clear();
    if (auto old = std::exchange(banner, nullptr)) old->Destroy();
}

void SdkBannerAdapter::OnDestroy() { DropBanner(); }

} // namespace Services::Ad::Banners

// ---- manager ----

namespace Services::Ad {

// Set during static initialisation, so a static object in another source file must not read these
// ids in its own constructor.
const std::string SdkAdManager::BannerId = ZUZEZ_AD_BANNER_ID;
const std::string SdkAdManager::InterstitialId = ZUZEZ_AD_INTERSTITIAL_ID;
const std::string SdkAdManager::RewardedId = ZUZEZ_AD_REWARDED_ID;

namespace {
// A unit read through the manager reaches its adapter through a weak scene handle: a holder that keeps it
// after the adapter is gone gets NullReferenceException, never freed memory.
class BannerUnit final : public Banners::IBanner {
public:
    explicit BannerUnit(Platform::Ref<Banners::SdkBannerAdapter> a) : adapter(std::move(a)) {}
    void ShowNewBanner() override { adapter->ShowNewBanner(); }
    void HideCurrentBanner() override { adapter->HideCurrentBanner(); }

private:
    Platform::Ref<Banners::SdkBannerAdapter> adapter;
};
class RewardedUnit final : public RewardedAds::IRewardedAd {
public:
    explicit RewardedUnit(Platform::Ref<RewardedAds::SdkRewardedAdAdapter> a) : adapter(std::move(a)) {}
    AdStatus Status() override { return adapter->Status(); }
    void Load() override { adapter->Load(); }
    void Show(std::function<void()> onSuccess) override { adapter->Show(std::move(onSuccess)); }

private:
    Platform::Ref<RewardedAds::SdkRewardedAdAdapter> adapter;
};
class InterstitialUnit final : public Interstitials::IInterstitialAd {
public:
    explicit InterstitialUnit(Platform::Ref<SdkInterstitialAdapter> a) : adapter(std::move(a)) {}
    AdStatus Status() override { return adapter->Status(); }
    void Load() override { adapter->Load(); }
    void Show() override { adapter->Show(); }

private:
    Platform::Ref<SdkInterstitialAdapter> adapter;
};
} // namespace

SdkAdManager::SdkAdManager(Banners::SdkBannerAdapter* banner, RewardedAds::SdkRewardedAdAdapter* rewarded,
                           SdkInterstitialAdapter* interstitial)
    : bannerDemoScript(Platform::RefOf(banner)), rewardedAdDemoScript(Platform::RefOf(rewarded)),
      interstitialDemoScript(Platform::RefOf(interstitial)) {}

// A missing adapter is reported here, when the manager wakes, instead of at the first use of its
// unit.
void SdkAdManager::Awake() {
    if (!bannerDemoScript || !rewardedAdDemoScript || !interstitialDemoScript) throw System::NullReferenceException();
}

// The adapters are added before the manager because its constructor takes their addresses, which
// it keeps as scene handles. Adding the manager alone with null pointers would make Awake throw.
SdkAdManager& SdkAdManager::Create(Platform::SceneObject& object) {
    auto& banner = object.AddComponent<Banners::SdkBannerAdapter>(BannerId);
    auto& rewarded = object.AddComponent<RewardedAds::SdkRewardedAdAdapter>(RewardedId);
    auto& interstitial = object.AddComponent<SdkInterstitialAdapter>(InterstitialId);
    return object.AddComponent<SdkAdManager>(&banner, &rewarded, &interstitial);
}

// Makes a new unit on each call, so comparing two pointers does not tell whether they reach the
// same adapter.
std::shared_ptr<Banners::IBanner> SdkAdManager::Banner() { return std::make_shared<BannerUnit>(bannerDemoScript); }
std::shared_ptr<RewardedAds::IRewardedAd> SdkAdManager::RewardedAd() {
    return std::make_shared<RewardedUnit>(rewardedAdDemoScript);
}
std::shared_ptr<Interstitials::IInterstitialAd> SdkAdManager::InterstitialAd() {
    return std::make_shared<InterstitialUnit>(interstitialDemoScript);
}

} // namespace Services::Ad

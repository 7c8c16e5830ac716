/*
 * Carries a full-screen ad from request to screen. Awake creates the loader and subscribes to it;
 * Request then starts a load, whose outcome arrives through the two load handlers. ShowLoaded
 * moves the ad from `loaded` to `showing`, and EndShow destroys it and settles the status. The two
 * slots are separate, so the next ad can load while one is on screen.
 */
#include "Scripts/Services/Ad/FullScreenAdAdapter.h"

#include "Platform/Log/Debug.h"

namespace Services::Ad {

using Platform::Services::Ads::IAdSdk;
using Platform::Services::Ads::IFullScreenAd;

FullScreenAdAdapter::FullScreenAdAdapter(Platform::Services::Ads::AdKind kind, std::string unitId)
    : kind(kind), unitId(std::move(unitId)) {}

void FullScreenAdAdapter::DisplayMessage(const std::string& text) { Platform::Debug::Log(text); }

void FullScreenAdAdapter::Awake() {
    loader = IAdSdk::Current().CreateLoader(kind);
    loadedSub = loader->Loaded.Subscribe([this](const std::shared_ptr<IFullScreenAd>& ad) { HandleAdLoaded(ad); });
    failedSub = loader->FailedToLoad.Subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); });
}

// The subscriptions go first, then both ads. EndShow is not used, so OnShowEnded does not run
// here.
void FullScreenAdAdapter::OnDestroy() {
    loadedSub.Dispose();
    failedSub.Dispose();
    showSubs.clear();
    if (auto ad = std::exchange(loaded, nullptr)) ad->Destroy();
    if (auto ad = std::exchange(showing, nullptr)) ad->Destroy();
}

void FullScreenAdAdapter::Request() {
    if (!loader) throw System::InvalidOperationException("The ad adapter has not been created in a scene");
    IAdSdk::Current().SetAgeRestrictedUser(true);
    // The waiting ad is gone before the new load starts, so if that load fails and nothing else
    // arrives, Settled gives Idle, not Ready.
    if (auto ad = std::exchange(loaded, nullptr)) ad->Destroy();
    loadPending = true;
    loader->Load(unitId);
    status = AdStatus::Loading;
}

void FullScreenAdAdapter::HandleAdLoaded(const std::shared_ptr<IFullScreenAd>& ad) {
    DisplayMessage("HandleAdLoaded event received");
    loadPending = false;
    // Two results can arrive without a show between them; the older ad is destroyed, unless it is
    // the same object delivered again.
    if (loaded && loaded != ad) loaded->Destroy();
    loaded = ad;
    status = AdStatus::Ready;
}

void FullScreenAdAdapter::HandleAdFailedToLoad(const std::string& message) {
    DisplayMessage("HandleAdFailedToLoad event received with message: " + message);
    loadPending = false;
    status = Settled();
}

AdStatus FullScreenAdAdapter::Settled() const noexcept {
    if (loaded) return AdStatus::Ready;
    return loadPending ? AdStatus::Loading : AdStatus::Idle;
}

bool FullScreenAdAdapter::ShowLoaded() {
    if (!loaded) return false;
    // A show still on screen ends here without events: only one full-screen ad at a time.
    if (showing) EndShow();
    // The move leaves `loaded` null, so Settled no longer counts this ad.
    showing = std::move(loaded);
    IFullScreenAd& ad = *showing;
    showSubs.clear();
    showSubs.push_back(ad.Clicked.Subscribe([] { DisplayMessage("HandleAdClicked event received"); }));
    showSubs.push_back(ad.Shown.Subscribe([this] {
        DisplayMessage("HandleAdShown event received");
        // With no load pending this gives Idle while the ad is still on screen, so Idle does not
        // mean the screen is free.
        status = Settled();
    }));
    showSubs.push_back(ad.FailedToShow.Subscribe([this](const std::string& message) {
        DisplayMessage("HandleAdFailedToShow event received with message: " + message);
        EndShow();
    }));
    showSubs.push_back(ad.Impression.Subscribe([](const std::optional<std::string>& data) {
        DisplayMessage("HandleImpression event received with data: " + data.value_or("null"));
    }));
    showSubs.push_back(ad.Dismissed.Subscribe([this] {
        DisplayMessage("HandleAdDismissed event received");
        EndShow();
    }));
    showSubs.push_back(ad.Rewarded.Subscribe([this](const Platform::Services::Ads::Reward& r) { OnRewarded(r); }));
    // Called last, so an event raised during the call already has its handler.
    ad.Show();
    return true;
}

void FullScreenAdAdapter::EndShow() {
    // The handlers may be running: keep them alive until the raise is over.
    auto ended = std::move(showSubs);
    showSubs.clear();
    for (auto& s : ended)
        s.Dispose();
    if (auto ad = std::exchange(showing, nullptr)) ad->Destroy();
    OnShowEnded();
    status = Settled();
}

} // namespace Services::Ad

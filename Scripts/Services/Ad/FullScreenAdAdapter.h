#pragma once
// What the interstitial and the rewarded adapter share: one SDK loader, the ad loaded and not yet shown,
// the ad on screen, and the status the rest of the app watches. A load never destroys the ad on screen:
// that one ends on its own dismissed or failed-to-show event. Events of an ad that was replaced or destroyed
// are not heard.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Services/AdSdk.h"
#include "Scripts/Services/Ad/AdStatus.h"

namespace Services::Ad {

class FullScreenAdAdapter : public Platform::Component {
public:
    AdStatus CurrentStatus() const noexcept { return status; }
    // True while a loaded ad waits to be shown.
    bool IsReady() const noexcept { return loaded != nullptr; }

protected:
    FullScreenAdAdapter(Platform::Services::Ads::AdKind kind, std::string unitId);

    // Writes an adapter step to the debug log.
    static void DisplayMessage(const std::string& text);

    // Marks the user age-restricted, drops the ad that waits, asks the loader for a new one: Loading.
    void Request();
    // Puts the waiting ad on screen with its handlers (Showing was set by the caller); false without one.
    bool ShowLoaded();
    // The status once nothing is on screen: Ready with an ad waiting, Loading with a load pending, else Idle.
    AdStatus Settled() const noexcept;

    // The rewarded adapter's hooks.
    virtual void OnRewarded(const Platform::Services::Ads::Reward&) {}
    virtual void OnShowEnded() {}

    void Awake() override;
    void OnDestroy() override;

    AdStatus status = AdStatus::Idle;

private:
    void HandleAdLoaded(const std::shared_ptr<Platform::Services::Ads::IFullScreenAd>& ad);
    void HandleAdFailedToLoad(const std::string& message);
    void EndShow();

    Platform::Services::Ads::AdKind kind;
    std::string unitId;
    std::shared_ptr<Platform::Services::Ads::IAdLoader> loader;
    std::shared_ptr<Platform::Services::Ads::IFullScreenAd> loaded;
    std::shared_ptr<Platform::Services::Ads::IFullScreenAd> showing;
    bool loadPending = false;
    System::Subscription loadedSub, failedSub;
    std::vector<System::Subscription> showSubs;
};

} // namespace Services::Ad

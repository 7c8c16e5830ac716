#pragma once
// The full-screen wait for a rewarded ad: it asks the ad unit to load when it is idle, shows the ad as soon as
// it is ready and hides itself. There is no time-out; the exit button leaves. After the ad has been watched
// it runs the caller's action and asks the server for the reward.
#include <functional>

#include "Features/UI/Popups/RewardAd/IRewardedAdScreen.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/UI/Button.h"
#include "Scripts/Services/Ad/IAdManager.h"
#include "Scripts/Services/Net/INetApi.h"

namespace UI::Ads {

class AdLoadScreen final : public Platform::Component, public Features::UI::Popups::RewardAd::IRewardedAdScreen {
public:
    struct Params {
        Platform::Ref<Platform::UI::Button> exitButton;
        Platform::Ref<::Ad::AbstractAdManager> ad;
    };

    explicit AdLoadScreen(Params params) : params(std::move(params)) {}

    // The screen's scene under `parent` (it should cover the screen), hidden until an ad is asked for.
    static AdLoadScreen& Build(Platform::SceneObject& parent, ::Ad::AbstractAdManager& ad);

    // The server client used to ask for the reward, held weakly.
    void Construct(Platform::Ref<INetApi> netApi) { this->netApi = std::move(netApi); }
    void StartShowing(std::function<void()> onSuccess) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Tasks::Task<void> Loading(Platform::Ref<AdLoadScreen> self, std::function<void()> onSuccess,
                                               Platform::Tasks::CancellationToken token);
    void StopLoading();

    Params params;
    Platform::Ref<INetApi> netApi;
    Platform::Tasks::CancellationTokenSource loading;
    bool isLoading = false;
    System::Subscription exitClick;
};

} // namespace UI::Ads

ZUZEZ_TYPE_NAME(UI::Ads::AdLoadScreen, "UI.Ads.AdLoadScreen");

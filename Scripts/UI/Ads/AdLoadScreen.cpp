/*
 * Builds the waiting screen for a rewarded ad and runs the wait as a detached coroutine.
 * StartShowing ends any earlier wait, makes a new cancellation source and starts Loading, which
 * waits for the ad unit to be ready, shows the ad and hides the screen. The exit button, a new
 * start and destruction all go through StopLoading, which uses isLoading to tell whether there is
 * a wait to cancel.
 */
#include "Scripts/UI/Ads/AdLoadScreen.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Services/Ad/RewardedAds/IRewardedAd.h"
#include "Scripts/UI/Money/Coin.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace UI::Ads {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// Every text of the loading screen.
struct Texts {
    static constexpr const char* Loading = "Загружаем рекламный ролик…";
    static constexpr const char* Exit = "Отмена";
};

// The screen's geometry on the 1920x1080 canvas, from its centre.
struct Layout {
    static constexpr Look::Box spinner{{0, 80}, {140, 140}};
    static constexpr Look::Box loading{{0, -60}, {900, 70}};
    static constexpr int loadingFont = 40;
    static constexpr Look::Box exit{{0, -200}, {300, 96}};
};

} // namespace

AdLoadScreen& AdLoadScreen::Build(Platform::SceneObject& parent, ::Ad::AbstractAdManager& ad) {
    auto& root = Controls::CreateImage(parent, "AdLoadScreen", Platform::Rendering::Color{0, 0, 0, 0.8f});
    root.GameObject().GetRectTransform()->Stretch();
    auto& coin = Controls::CreateImage(root.GameObject(), "Spinner", Platform::Rendering::Color::White(),
                                       Layout::spinner.position, Layout::spinner.size);
    auto& spin = coin.GameObject().AddComponent<Platform::UI::SpriteAnimation>();
    spin.frames = UI::Money::Coin::SpinFrames();
    coin.raycastTarget = false;
    auto& text = Look::Body(root.GameObject(), Texts::Loading, Layout::loadingFont, Layout::loading.position,
                            Layout::loading.size);
    text.color = Look::TitleColor;
    auto& exit = Look::Button(root.GameObject(), "Exit", Texts::Exit, Layout::exit.position, Layout::exit.size,
                              Look::NeutralColor);
    // Awake insists on both references, so the button is built first and both go in through the
    // constructor.
    auto& screen = root.GameObject().AddComponent<AdLoadScreen>(Params{Platform::RefOf(&exit), Platform::RefOf(&ad)});
    root.GameObject().SetActive(false);
    return screen;
}

void AdLoadScreen::Awake() {
    using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
    auto* exit = EnsureNotNull(params.exitButton.Get());
    EnsureNotNull(params.ad.Get());
    exitClick = exit->OnClick().Subscribe([this] {
        StopLoading();
        GameObject().SetActive(false);
    });
}

void AdLoadScreen::OnDestroy() {
    // The click handler captures a raw `this`, so it must be gone before the component is.
    exitClick.Dispose();
    StopLoading();
}

void AdLoadScreen::StopLoading() {
    if (isLoading) loading.Cancel();
    isLoading = false;
}

void AdLoadScreen::StartShowing(std::function<void()> onSuccess) {
    GameObject().SetActive(true);
    StopLoading();
    // A cancelled source stays cancelled, so each showing needs a new one; with the old one the
    // next wait would end at once.
    loading = Platform::Tasks::CancellationTokenSource();
    isLoading = true;
    // Captures the callback and the client reference, not `this`, because it may run after the
    // screen is gone.
    auto success = [onSuccess = std::move(onSuccess), net = netApi] {
        if (onSuccess) onSuccess();
        // After the ad the server client may have gone with the scene: then there is nobody to ask.
        if (auto* api = net.Get()) api->RequestAdReward();
    };
    Loading(Platform::RefOf(this), std::move(success), loading.Token()).Detach();
}

// Static, with its arguments by value: they live in the coroutine's frame across the wait, where a
// member coroutine would keep only a raw `this`.
Platform::Tasks::Task<void> AdLoadScreen::Loading(Platform::Ref<AdLoadScreen> self, std::function<void()> onSuccess,
                                                  Platform::Tasks::CancellationToken token) {
    auto* manager = self ? self->params.ad.Get() : nullptr;
    if (!manager) co_return;
    auto unit = manager->RewardedAd();
    if (!unit) co_return;
    // Only an idle unit is told to load; in another state it is just waited for.
    if (unit->Status() == Services::Ad::AdStatus::Idle) unit->Load();
    try {
        auto ready = [unit] { return unit->Status() == Services::Ad::AdStatus::Ready; };
        // Cancelling arrives here as an exception and ends the coroutine without touching the
        // screen, which the canceller may already have hidden or shown again.
        co_await Platform::Tasks::WaitUntil(ready, token);
    } catch (const System::OperationCanceledException&) { co_return; }
    if (!self) co_return;
    // Cleared before Show, so a StopLoading during the ad finds nothing to cancel.
    self->isLoading = false;
    unit->Show(std::move(onSuccess));
    self->GameObject().SetActive(false);
}

} // namespace UI::Ads

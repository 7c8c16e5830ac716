/*
 * Binds popups to button clicks and wraps them in decorators. A click starts a detached attempt
 * that shows the popup under a timeout and keeps the button disabled until it ends. The decorators
 * are popups themselves, so they can be nested and passed to the click binding like a plain one.
 */
#include "Scripts/UI/Popups/PopupExtensions.h"

#include <vector>

#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Scripts/UI/Popups/HideBannerPopup.h"

namespace UI::Popups {

using Platform::Tasks::CancellationTokenSource;
using Platform::Tasks::Task;

namespace {

// Holds the click subscriptions of the bindings made on one button, so they go with it.
class ShowPopupOnClickBinding final : public Platform::Component {
public:
    std::vector<System::Subscription> clicks;
};

// Runs detached, so it takes its arguments by value. The button may be destroyed while the popup
// is open, hence the fresh lookup before each use.
Task<void> Attempt(Platform::Ref<Platform::UI::Button> button, PopupPtr popup, CancellationTokenSource timeout,
                   std::function<void()> onFailure) {
    if (auto* b = button.Get()) b->SetInteractable(false);
    bool failed = false;
    try {
        // Any exception counts as a failure, including a cancellation thrown when the timeout
        // fires.
        co_await popup->Show(timeout.Token());
    } catch (...) { failed = true; }
    if (failed && onFailure) {
        try {
            // An exception from the callback is logged and goes no further, so the button is still
            // enabled below.
            onFailure();
        } catch (...) { Platform::Debug::LogException(std::current_exception()); }
    }
    timeout.Dispose();
    if (auto* b = button.Get()) b->SetInteractable(true);
}

} // namespace

void PopupExtensions::ShowPopupOnClick(Platform::UI::Button& button, PopupPtr popup, float timeout,
                                       std::function<void()> onFailure) {
    // One component per button collects the subscriptions; binding again adds a handler and keeps
    // the earlier ones.
    auto* binding = button.GameObject().GetComponent<ShowPopupOnClickBinding>();
    if (!binding) binding = &button.GameObject().AddComponent<ShowPopupOnClickBinding>();
    auto ref = Platform::RefOf(&button);
    binding->clicks.push_back(
        button.OnClick().Subscribe([ref, popup = std::move(popup), timeout, onFailure = std::move(onFailure)] {
            // A new source for each click: the countdown starts at the click, and an expired
            // attempt cannot cancel the next.
            CancellationTokenSource source;
            source.CancelAfter(timeout);
            Attempt(ref, popup, std::move(source), onFailure).Detach();
        }));
}

PopupPtr PopupExtensions::WithHideBanner(PopupPtr popup, std::shared_ptr<Services::Ad::Banners::IBanner> banner) {
    return std::make_shared<HideBannerPopup>(std::move(popup), std::move(banner));
}

PopupPtr PopupExtensions::WithSinglePopupGuard(PopupPtr origin, PopupGroup allPopups,
                                               IPopup::SinglePopupGuardDecorator::Strategy strategy) {
    return std::make_shared<IPopup::SinglePopupGuardDecorator>(std::move(origin), std::move(allPopups), strategy);
}

PopupPtr PopupExtensions::WithOpenDelay(PopupPtr origin, float delaySeconds) {
    return std::make_shared<IPopup::DelayedDecorator>(std::move(origin), delaySeconds);
}

} // namespace UI::Popups

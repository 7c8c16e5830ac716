#pragma once
// Builders around popups.
#include <functional>
#include <memory>

#include "Platform/Scene/Component.h"
#include "Platform/UI/Button.h"
#include "Scripts/Services/Ad/Banners/IBanner.h"
#include "Scripts/UI/Popups/IPopup.h"
#include "Scripts/UI/Popups/PopupHandle.h"

namespace UI::Popups {

struct PopupExtensions {
    // On every click: the button goes non-interactable, the popup is shown with a token that fires after
    // `timeout` seconds of real time, `onFailure` (may be empty) runs when the show fails in any way, time-out
    // included, and the button is interactable again in every case. The binding lives as long as the button.
    static void ShowPopupOnClick(Platform::UI::Button& button, PopupPtr popup, float timeout,
                                 std::function<void()> onFailure);
    static PopupPtr WithHideBanner(PopupPtr popup, std::shared_ptr<Services::Ad::Banners::IBanner> banner);
    static PopupPtr WithSinglePopupGuard(PopupPtr origin, PopupGroup allPopups,
                                         IPopup::SinglePopupGuardDecorator::Strategy strategy);
    static PopupPtr WithOpenDelay(PopupPtr origin, float delaySeconds);

    // A shared popup over a popup component of the scene.
    template <class T>
    static std::shared_ptr<PopupHandle<T>> Handle(T& popup) {
        return std::make_shared<PopupHandle<T>>(Platform::RefOf(&popup));
    }
};

} // namespace UI::Popups

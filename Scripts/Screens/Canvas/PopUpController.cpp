/*
 * Turns the popups' show and hide requests into tweened moves, remembering the popup shown last so
 * that the next one can push it out. Requests to show pass through one gate, which stays closed
 * until Awake has subscribed to every popup present.
 */
#include "Scripts/Screens/Canvas/PopUpController.h"

#include "Platform/Tweening/Tweens.h"

namespace Canvas {

void PopUpController::Awake() {
    for (auto& ref : params.controllerPopups) {
        auto* popup = ref.Get();
        if (!popup) continue;
        requests.push_back(popup->UpdateShowStateRequest().Subscribe([this](Popups::AbstractPopup& p, bool show) {
            if (show)
                ShowPopUp(p.Rect());
            else
                HidePopUp(p.Rect());
        }));
    }
    allowShow = true;
}

void PopUpController::ShowPopUp(Platform::UI::RectTransform& rect) {
    if (!allowShow) return;
    HideCurrent();
    currentPopup = Platform::RefOf(&rect);
    Platform::Tweening::AnchorMove(rect, {0, 0}, params.duration)->SetEase(params.inEase);
}

// Not gated by allowShow, so a popup can still be sent out while showing is blocked.
void PopUpController::HidePopUp(Platform::UI::RectTransform& rect) {
    Platform::Tweening::AnchorMove(rect, HomePos, params.duration)->SetEase(params.outEase);
}

void PopUpController::HideCurrent() {
    if (auto* current = currentPopup.Get()) HidePopUp(*current);
    currentPopup = nullptr;
}

} // namespace Canvas

#pragma once
// Slides the older popups of the game screen: one at a time into view at (0, 0), the others out to HomePos.
// The exit dialog blocks it through AllowShow; a request made while blocked is dropped.
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tweening/Ease.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace Canvas {

class PopUpController final : public Platform::Component {
public:
    struct Params {
        float duration = 1;
        Platform::Tweening::Ease outEase = Platform::Tweening::Ease::OutBounce;
        Platform::Tweening::Ease inEase = Platform::Tweening::Ease::OutBounce;
        std::vector<Platform::Ref<Popups::AbstractPopup>> controllerPopups;
    };

    // Where every hidden older popup is parked.
    static constexpr Platform::Vector2 HomePos{3000, 0};

    PopUpController() = default;
    explicit PopUpController(Params params) : params(std::move(params)) {}

    void ShowPopUp(Platform::UI::RectTransform& rect);
    void HidePopUp(Platform::UI::RectTransform& rect);
    void HideCurrent();

    bool AllowShow() const noexcept { return allowShow; }
    void SetAllowShow(bool value) noexcept { allowShow = value; }
    Platform::UI::RectTransform* CurrentPopup() const noexcept { return currentPopup.Get(); }

protected:
    void Awake() override;

private:
    Params params;
    Platform::Ref<Platform::UI::RectTransform> currentPopup;
    bool allowShow = false;
    std::vector<System::Subscription> requests;
};

} // namespace Canvas

ZUZEZ_TYPE_NAME(Canvas::PopUpController, "Canvas.PopUpController");

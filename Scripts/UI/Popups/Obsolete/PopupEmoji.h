#pragma once
// The emoji picker of the table, an older sliding popup. It slides itself out through the controller above
// it when its close button is pressed and whenever a phrase or emoji is said.
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace Popups {

class PopupEmoji final : public AbstractPopup {
public:
    struct Params {
        AbstractPopup::Params popup;
        Platform::Ref<Platform::UI::RectTransform> panelRect;
    };

    explicit PopupEmoji(Params params) : AbstractPopup(params.popup), panelRect(params.panelRect) {}

    ZUZEZ_CONTEXTFUL_NAME("Popups.PopupEmoji")

    // The picker's scene: a panel of emoji say buttons (codes 0 to 5) and a close button, parked at the
    // controller's home position; `parent` should be under the table's PopUpController.
    static PopupEmoji& Build(Platform::SceneObject& parent);

protected:
    // Replaces the base set-up: the popup is not parked by itself and its close button does not Exit.
    void SetUp() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Hide();

    Platform::Ref<Platform::UI::RectTransform> panelRect;
    Platform::Ref<Canvas::PopUpController> popUpController;
    System::Subscription closeClick, said;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::PopupEmoji, "Popups.PopupEmoji");

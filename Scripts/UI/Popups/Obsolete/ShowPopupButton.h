#pragma once
// A control of the scene that opens an older popup: every click of its button calls Show(true). Put it on
// the button's object; the binding goes with the button or the popup, whichever is destroyed first.
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace Popups {

class ShowPopupButton final : public Platform::Component {
public:
    ShowPopupButton(Platform::UI::Button& button, AbstractPopup& popup);

    AbstractPopup* Popup() const noexcept { return popup.Get(); }

protected:
    void OnDestroy() override { click.Dispose(); }

private:
    Platform::Ref<AbstractPopup> popup;
    System::Subscription click;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::ShowPopupButton, "Popups.ShowPopupButton");

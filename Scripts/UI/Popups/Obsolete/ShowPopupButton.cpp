/*
 * The handler captures its own weak reference to the popup, so a click after the popup's
 * destruction does nothing.
 */
#include "Scripts/UI/Popups/Obsolete/ShowPopupButton.h"

namespace Popups {

ShowPopupButton::ShowPopupButton(Platform::UI::Button& button, AbstractPopup& popup) : popup(Platform::RefOf(&popup)) {
    click = button.OnClick().Subscribe([target = this->popup] {
        if (auto* p = target.Get()) p->Show(true);
    });
}

} // namespace Popups

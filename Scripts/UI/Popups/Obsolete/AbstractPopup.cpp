/*
 * Picks the rectangle that a popup slides by, parks it off-screen at creation and ties the close
 * button to Exit.
 */
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

#include "Common/System/Exception.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Screens/Canvas/PopUpController.h"

namespace Popups {

Platform::UI::RectTransform& AbstractPopup::Rect() const {
    if (auto* rect = baseRect.Get()) return *rect;
    if (auto* own = GameObject().GetRectTransform()) return *own;
    throw System::NullReferenceException("The popup " + GameObject().Name() + " has no panel rectangle");
}

void AbstractPopup::SetUp() {
    Rect().anchoredPosition = ::Canvas::PopUpController::HomePos;
    // Exit is virtual, so a subclass's override also decides what this button does.
    if (auto* button = closeButton.Get()) closeClick = button->OnClick().Subscribe([this] { Exit(); });
}

} // namespace Popups

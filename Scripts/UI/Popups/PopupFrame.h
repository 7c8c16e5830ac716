#pragma once
// The common frame of the money and profile popups: a full-screen root with a dimmed backdrop that closes
// the popup, a panel with its title and, when asked, the close cross.
#include <string>

#include "Platform/Scene/SceneObject.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace UI::Popups {

struct PopupFrame {
    Platform::SceneObject* root = nullptr;
    Platform::SceneObject* panel = nullptr;
    // The backdrop and the cross, for the BasePopup on the root.
    BasePopup::Params popup;
};

PopupFrame MakePopupFrame(Platform::SceneObject& parent, std::string name, Platform::Vector2 size,
                          const std::string& title, bool closeCross = true, bool backdrop = true);

} // namespace UI::Popups

#pragma once
// The one frame of every popup, so that all of them look alike: a panel with its shadow, an optional title
// and an optional close cross. A modal popup (it scales itself open) stands on a full-screen root over a
// dimmed backdrop that closes it when touched; a sliding popup (the older family, moved in and out by a
// PopUpController) is its panel alone, parked off-screen until it is slid in. The panel is marked a PopupPanel,
// so toasts keep clear of it while it is open.
#include <string>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace UI::Popups {

struct PopupFrame {
    enum class Kind { Modal, Sliding };
    struct Options {
        Kind kind = Kind::Modal;
        bool closeCross = true;
        // Modal only: popups that dim the screen another way go without.
        bool backdrop = true;
    };

    Platform::SceneObject* root = nullptr;  // the popup component goes here
    Platform::SceneObject* panel = nullptr; // the content goes here
    Platform::UI::Text* title = nullptr;    // none when the frame has no title
    Platform::Ref<UI::Elements::ExitButton> closeCross;
    Platform::Ref<Features::UI::Generic::CloseZoneView> backdrop;

    // The backdrop and the cross, for a BasePopup on the root.
    BasePopup::Params Popup() const;
    // The panel and the cross, for an AbstractPopup on the root.
    ::Popups::AbstractPopup::Params Sliding() const;
};

// `title` may be empty (no title line).
PopupFrame MakePopupFrame(Platform::SceneObject& parent, std::string name, Platform::Vector2 size,
                          const std::string& title, PopupFrame::Options options = {});

} // namespace UI::Popups

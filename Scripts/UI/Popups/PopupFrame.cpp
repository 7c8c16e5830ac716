/*
 * Assembles the objects of one popup and hands back pointers to its parts, leaving the popup
 * component itself to the caller. MakePopupFrame fills a PopupFrame from the outside in: root,
 * backdrop, panel, title, cross. The caller then adds its component on the root with the
 * parameters that Popup() or Sliding() picks out of the same frame.
 */
#include "Scripts/UI/Popups/PopupFrame.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "Scripts/UI/Popups/PopupPanel.h"

namespace UI::Popups {

BasePopup::Params PopupFrame::Popup() const {
    BasePopup::Params params;
    params.exitButton = closeCross;
    params.closeZoneView = backdrop;
    return params;
}

::Popups::AbstractPopup::Params PopupFrame::Sliding() const {
    // Dereferences root, so it needs a frame that MakePopupFrame has filled.
    return {Platform::RefOf(root->GetRectTransform()), closeCross};
}

PopupFrame MakePopupFrame(Platform::SceneObject& parent, std::string name, Platform::Vector2 size,
                          const std::string& title, PopupFrame::Options options) {
    PopupFrame frame;
    const bool sliding = options.kind == PopupFrame::Kind::Sliding;
    if (sliding) {
        // The panel is the root: the controller moves this rectangle.
        frame.root = &PopupLook::Panel(parent, std::move(name), size);
        frame.panel = frame.root;
    } else {
        frame.root = &Platform::UI::DefaultControls::CreateRect(parent, std::move(name));
        frame.root->GetRectTransform()->Stretch();
        // Created before the panel, which has to lie over it. Without it the reference stays
        // empty, and Popup() passes that empty reference on.
        if (options.backdrop) frame.backdrop = Platform::RefOf(&PopupLook::Backdrop(*frame.root));
        frame.panel = &PopupLook::Panel(*frame.root, "Panel", size);
    }
    frame.panel->AddComponent<PopupPanel>();
    if (!title.empty()) frame.title = &PopupLook::Title(*frame.panel, title);
    // The cross is an ordinary button; the ExitButton added to it is what a popup component
    // receives.
    if (options.closeCross) {
        auto& cross = PopupLook::CloseCross(*frame.panel);
        frame.closeCross =
            Platform::RefOf(&cross.GameObject().AddComponent<UI::Elements::ExitButton>(Platform::RefOf(&cross)));
    }
    return frame;
}

} // namespace UI::Popups

#include "Scripts/UI/Popups/PopupFrame.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace UI::Popups {

PopupFrame MakePopupFrame(Platform::SceneObject& parent, std::string name, Platform::Vector2 size,
                          const std::string& title, bool closeCross, bool backdrop) {
    PopupFrame frame;
    frame.root = &Platform::UI::DefaultControls::CreateRect(parent, std::move(name));
    frame.root->GetRectTransform()->Stretch();
    if (backdrop) frame.popup.closeZoneView = Platform::RefOf(&PopupLook::Backdrop(*frame.root));
    frame.panel = &PopupLook::Panel(*frame.root, "Panel", size);
    if (!title.empty()) PopupLook::Title(*frame.panel, title);
    if (closeCross) {
        auto& cross = PopupLook::CloseCross(*frame.panel);
        frame.popup.exitButton =
            Platform::RefOf(&cross.GameObject().AddComponent<UI::Elements::ExitButton>(Platform::RefOf(&cross)));
    }
    return frame;
}

} // namespace UI::Popups

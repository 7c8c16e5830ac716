/*
 * Builds the common frame of a popup: a full-screen root with a backdrop, and a titled panel with
 * a close cross.
 */
#include "Features/UI/Popups/PopupScene.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Elements/ExitButton.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups {

namespace Look = ::UI::Popups::PopupLook;

// Adds no popup component itself. The caller adds one to the returned root, and must do so after
// this call, since the close zone and exit button are written into `params` only here.
PopupScene PopupScene::Create(Platform::SceneObject& parent, const char* name, Platform::Vector2 size,
                              const char* title, ::UI::Popups::BasePopup::Params& params) {
    auto& root = Platform::UI::DefaultControls::CreateRect(parent, name);
    root.GetRectTransform()->Stretch();
    auto& zone = Look::Backdrop(root);
    auto& panel = Look::Panel(root, "Panel", size);
    Look::Title(panel, title);
    auto& cross = Look::CloseCross(panel);
    auto& exit = cross.GameObject().AddComponent<::UI::Elements::ExitButton>(Platform::RefOf(&cross));
    params.closeZoneView = Platform::RefOf(&zone);
    params.exitButton = Platform::RefOf(&exit);
    return {root, panel};
}

} // namespace Features::UI::Popups

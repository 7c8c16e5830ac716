#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Elements/ExitButton.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::FlowError {

namespace Look = ::UI::Popups::PopupLook;

FlowErrorPopup& FlowErrorPopup::Create(Platform::SceneObject& parent) {
    auto& root = Platform::UI::DefaultControls::CreateRect(parent, "FlowErrorPopup");
    root.GetRectTransform()->Stretch();
    auto& zone = Look::Backdrop(root);
    auto& panel = Look::Panel(root, "Panel", {820, 460});
    Look::Title(panel, "Что-то пошло не так");
    auto& message = Look::Body(panel, "", 38, {0, -10}, {700, 180});
    auto& ok = Look::Button(panel, "Ok", "Понятно", {0, -150}, {320, 96}, Look::NeutralColor);
    auto& exit = ok.GameObject().AddComponent<::UI::Elements::ExitButton>(Platform::RefOf(&ok));
    Params params;
    params.popup.closeZoneView = Platform::RefOf(&zone);
    params.popup.exitButton = Platform::RefOf(&exit);
    params.text = Platform::RefOf(&message);
    return root.AddComponent<FlowErrorPopup>(std::move(params));
}

Platform::Tasks::Task<void> FlowErrorPopup::Show(std::string message, Platform::Tasks::CancellationToken token) {
    if (auto* label = text.Get()) label->text = std::move(message);
    return BasePopup::Show(std::move(token));
}

} // namespace Features::UI::Popups::FlowError

#include "Scripts/UI/Popups/GameSession/GoMenuPopup.h"

#include "Framework/Utils/UIExtensions.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace UI::Popups::GameSession {

namespace Look = UI::Popups::PopupLook;

Platform::SceneObject& GoMenuPopup::CreateRoot(Platform::SceneObject& parent, const char* name) {
    auto& root = Platform::UI::DefaultControls::CreateRect(parent, name);
    root.GetRectTransform()->Stretch();
    return root;
}

GoMenuPopup::Params GoMenuPopup::BuildScene(Platform::SceneObject& root, const Texts& texts,
                                           void (*emblem)(Platform::SceneObject& panel)) {
    auto& zone = Look::Backdrop(root);
    auto& panel = Look::Panel(root, "Panel", {920, 600});
    Look::Title(panel, texts.title);
    if (emblem) emblem(panel);
    Look::Body(panel, texts.message, 34, {0, -70}, {780, 130});
    auto& button = Look::Button(panel, "GoMenu", texts.button, {0, -215}, {380, 100});
    Params params;
    params.popup.closeZoneView = Platform::RefOf(&zone);
    params.goMenuButton = Platform::RefOf(&button);
    return params;
}

void GoMenuPopup::SetUp() {
    BasePopup::SetUp();
    if (auto* button = _goMenuButton.Get())
        click = button->OnClick().Subscribe([this] {
            Close(true);
            _goMenuRequest.Notify();
        });
}

void GoMenuPopup::OnDestroy() {
    click.Dispose();
    BasePopup::OnDestroy();
}

Platform::Tasks::Task<void> GoMenuPopup::WaitTillClickButton(Platform::Tasks::CancellationToken token) {
    auto* button = _goMenuButton.Get();
    if (!button) return Platform::Tasks::Task<void>::FromException(std::make_exception_ptr(
        System::NullReferenceException("The go-to-menu button has been destroyed.")));
    return Tolvix::Framework::Utils::UIExtensions::AwaitForClick(*button, std::move(token));
}

} // namespace UI::Popups::GameSession

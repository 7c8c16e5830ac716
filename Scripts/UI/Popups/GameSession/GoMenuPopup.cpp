/*
 * Builds a popup whose single button leads to the menu, and turns its click into a request.
 * BuildWith calls BuildScene for the objects, then adds the concrete popup to the root; SetUp
 * later subscribes to the button and OnDestroy ends that. WaitTillClickButton listens to the same
 * button on its own, apart from GoMenuRequest.
 */
#include "Scripts/UI/Popups/GameSession/GoMenuPopup.h"

#include "Framework/Utils/UIExtensions.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace UI::Popups::GameSession {

namespace Look = UI::Popups::PopupLook;

// Returns the root and the parameters without adding a component, as only the BuildWith template
// knows the concrete type.
GoMenuPopup::Scene GoMenuPopup::BuildScene(Platform::SceneObject& parent, const char* name, const Texts& texts,
                                           void (*emblem)(Platform::SceneObject& panel)) {
    // No cross: the go-to-menu button is the only way on.
    auto frame = MakePopupFrame(parent, name, Layout::panelSize, texts.title, {.closeCross = false});
    auto& panel = *frame.panel;
    if (emblem) emblem(panel);
    Look::Body(panel, texts.message, Layout::messageFont, Layout::messageAt, Layout::messageSize);
    auto& button = Look::Button(panel, "GoMenu", texts.button, Layout::buttonAt, Layout::buttonSize);
    Params params;
    params.popup = frame.Popup();
    params.goMenuButton = Platform::RefOf(&button);
    return {*frame.root, std::move(params)};
}

void GoMenuPopup::SetUp() {
    BasePopup::SetUp();
    if (auto* button = _goMenuButton.Get())
        click = button->OnClick().Subscribe([this] {
            // Closes before the request goes out, so GoMenuRequest handlers find the popup already
            // at scale 0.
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
    // A lost button gives a failed task, so the caller meets the error on awaiting, not at the
    // call.
    if (!button)
        return Platform::Tasks::Task<void>::FromException(
            std::make_exception_ptr(System::NullReferenceException("The go-to-menu button has been destroyed.")));
    return Tolvix::Framework::Utils::UIExtensions::AwaitForClick(*button, std::move(token));
}

} // namespace UI::Popups::GameSession

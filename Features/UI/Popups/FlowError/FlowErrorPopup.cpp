/*
 * Builds a one-button message popup and shows it with a given text. Create lays out frame, message
 * and button and passes references to them on in Params; Show then writes the text and leaves the
 * opening to BasePopup.
 */
#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Elements/ExitButton.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::FlowError {

namespace Look = ::UI::Popups::PopupLook;

namespace {

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{820, 460};
    // The message spans 80 down to -100 and the button -102 down to -198, inside a panel that ends
    // at -230.
    static constexpr Look::Box message{{0, -10}, {700, 180}};
    static constexpr int messageFont = 38;
    static constexpr Look::Box ok{{0, -150}, {320, 96}};
};

} // namespace

FlowErrorPopup& FlowErrorPopup::Create(Platform::SceneObject& parent) {
    // The button is the way out: no cross.
    auto frame = ::UI::Popups::MakePopupFrame(parent, "FlowErrorPopup", Layout::panel, "Что-то пошло не так",
                                              {.closeCross = false});
    auto& panel = *frame.panel;
    auto& message = Look::Body(panel, "", Layout::messageFont, Layout::message.position, Layout::message.size);
    auto& ok = Look::Button(panel, "Ok", "Понятно", Layout::ok.position, Layout::ok.size, Look::NeutralColor);
    Params params;
    params.popup = frame.Popup();
    // Makes the Ok button the exit button of the frame's params. It must happen before the popup
    // component is added, which takes params over.
    params.popup.exitButton =
        Platform::RefOf(&ok.GameObject().AddComponent<::UI::Elements::ExitButton>(Platform::RefOf(&ok)));
    params.text = Platform::RefOf(&message);
    return frame.root->AddComponent<FlowErrorPopup>(std::move(params));
}

Platform::Tasks::Task<void> FlowErrorPopup::Show(std::string message, Platform::Tasks::CancellationToken token) {
    // A missing label is skipped and the popup still opens.
    if (auto* label = text.Get()) label->text = std::move(message);
    return BasePopup::Show(std::move(token));
}

} // namespace Features::UI::Popups::FlowError

#pragma once
// Reports that a feature popup could not be opened, with the text given.
#include <string>

#include "Platform/UI/Text.h"
#include "Scripts/UI/Popups/BasePopup.h"

namespace Features::UI::Popups::FlowError {

class FlowErrorPopup final : public ::UI::Popups::BasePopup, public ::UI::Popups::IPopupWithArgs<std::string> {
public:
    struct Params {
        ::UI::Popups::BasePopup::Params popup;
        Platform::Ref<Platform::UI::Text> text;
    };
    explicit FlowErrorPopup(Params params) : BasePopup(params.popup), text(params.text) {}

    static FlowErrorPopup& Create(Platform::SceneObject& parent);

    using BasePopup::Show;
    // Puts the message into the label, then opens.
    Platform::Tasks::Task<void> Show(std::string message, Platform::Tasks::CancellationToken token) override;

    const Platform::UI::Text& Label() const { return *text; }

private:
    Platform::Ref<Platform::UI::Text> text;
};

} // namespace Features::UI::Popups::FlowError

ZUZEZ_TYPE_NAME(Features::UI::Popups::FlowError::FlowErrorPopup, "Features.UI.Popups.FlowError.FlowErrorPopup");

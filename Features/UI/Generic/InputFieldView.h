/*
 * Joins an input field with a title and a placeholder label. Two paths stay apart: the assigned
 * state flows to the labels through Render, while the typed text is read, watched and cleared
 * directly on the input field.
 */
#pragma once
#include <string>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Features/UI/Generic/AbstractView.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"

namespace Features::UI::Generic {

struct InputFieldViewState {
    std::string title;
    std::string hintText;
    bool operator==(const InputFieldViewState&) const = default;
};

// A titled text input. Its state sets the title and the placeholder, never the text typed so far.
class InputFieldView final : public AbstractView<InputFieldViewState> {
public:
    using State = InputFieldViewState;
    // Three separate objects, used without a null check, so they must be set before use.
    struct Params {
        Platform::Ref<Platform::UI::InputField> inputField;
        Platform::Ref<Platform::UI::Text> title;
        Platform::Ref<Platform::UI::Text> placeholder;
    };

    explicit InputFieldView(Params params) : params(std::move(params)) {}

    const std::string& Text() const;
    // The input field's own event, so subscribers hear from the field without passing through the
    // view's state.
    System::Event<void(const std::string&)>& OnTextChange();
    void ResetInput();

protected:
    void RedrawState() override { AbstractView::RedrawState(); }
    void Render(const State& state) override;

private:
    Params params;
};

} // namespace Features::UI::Generic

ZUZEZ_TYPE_NAME(Features::UI::Generic::InputFieldView, "Features.UI.Generic.InputFieldView");

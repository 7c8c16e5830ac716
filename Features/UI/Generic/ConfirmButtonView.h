/*
 * Wraps a button and its label so that callers set the caption through a state, while clicks and
 * the interactable flag go straight to the button. Render is the one place here that writes the
 * label, and it touches nothing else.
 */
#pragma once
#include <string>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Features/UI/Generic/AbstractView.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Features::UI::Generic {

struct ConfirmButtonViewState {
    std::string text;
    bool operator==(const ConfirmButtonViewState&) const = default;
};

// A button with a label drawn from its state.
class ConfirmButtonView final : public AbstractView<ConfirmButtonViewState> {
public:
    using State = ConfirmButtonViewState;
    // Both references are dereferenced without a check, so they must be set before the first
    // render or click subscription.
    struct Params {
        Platform::Ref<Platform::UI::Text> text;
        Platform::Ref<Platform::UI::Button> button;
    };

    explicit ConfirmButtonView(Params params) : params(std::move(params)) {}

    System::Event<void()>& OnClick() { return params.button->OnClick(); }
    void SetInteractable(bool interactable) { params.button->SetInteractable(interactable); }

protected:
    void RedrawState() override { AbstractView::RedrawState(); }
    void Render(const State& state) override { params.text->text = state.text; }

private:
    Params params;
};

} // namespace Features::UI::Generic

ZUZEZ_TYPE_NAME(Features::UI::Generic::ConfirmButtonView, "Features.UI.Generic.ConfirmButtonView");

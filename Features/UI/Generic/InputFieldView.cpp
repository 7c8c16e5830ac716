/*
 * Forwards text access to the wrapped input field and renders the two labels from the state.
 */
#include "Features/UI/Generic/InputFieldView.h"

namespace Features::UI::Generic {

const std::string& InputFieldView::Text() const { return params.inputField->GetText(); }

System::Event<void(const std::string&)>& InputFieldView::OnTextChange() { return params.inputField->onValueChanged; }

// Clears the typed text only; title and placeholder keep their state.
void InputFieldView::ResetInput() { params.inputField->SetText(""); }

void InputFieldView::Render(const State& state) {
    params.title->text = state.title;
    params.placeholder->text = state.hintText;
}

} // namespace Features::UI::Generic

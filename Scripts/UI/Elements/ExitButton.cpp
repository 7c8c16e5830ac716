#include "Scripts/UI/Elements/ExitButton.h"

namespace UI::Elements {

// Without a button given, the one on the same object.
System::Event<void()>& ExitButton::OnClick() {
    if (!_button) _button = Platform::RefOf(GameObject().GetComponent<Platform::UI::Button>());
    return _button->OnClick();
}

void ExitButton::Start() {
    click = OnClick().Subscribe([this] { notifyClicked.Raise(); });
}

} // namespace UI::Elements

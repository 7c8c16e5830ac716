#pragma once
// The close button of a popup: raises NotifyClicked on every click of its button.
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"

namespace UI::Elements {

class ExitButton final : public Platform::Component {
public:
    explicit ExitButton(Platform::Ref<Platform::UI::Button> button = {}) : _button(button) {}

    System::Event<void()>& NotifyClicked() noexcept { return notifyClicked; }
    // The button's own click event.
    System::Event<void()>& OnClick();

protected:
    void Start() override;

private:
    Platform::Ref<Platform::UI::Button> _button;
    System::Event<void()> notifyClicked;
    System::Subscription click;
};

} // namespace UI::Elements

ZUZEZ_TYPE_NAME(UI::Elements::ExitButton, "UI.Elements.ExitButton");

#pragma once
// The older popup: it does not animate itself. Show(true/false) asks a PopUpController to slide its panel in
// or out; when created it parks the panel off-screen at PopUpController::HomePos.
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Elements/ExitButton.h"

namespace Popups {

struct AbstractPopupContext final : Tolvix::Framework::Context::Record<AbstractPopupContext> {
    ZUZEZ_RECORD("Context")
};

class AbstractPopup : public Tolvix::Framework::Nodes::NodeBehaviour<AbstractPopupContext> {
public:
    using Context = AbstractPopupContext;
    struct Params {
        // The panel; this object's own rect transform when empty.
        Platform::Ref<Platform::UI::RectTransform> baseRect;
        Platform::Ref<UI::Elements::ExitButton> closeButton;
    };

    AbstractPopup() = default;
    explicit AbstractPopup(Params params) : baseRect(params.baseRect), closeButton(params.closeButton) {}

    Platform::UI::RectTransform& Rect() const;
    UI::Elements::ExitButton* CloseButton() const noexcept { return closeButton.Get(); }

    // (popup, show): slide this popup in (true) or out (false).
    System::Event<void(AbstractPopup&, bool)>& UpdateShowStateRequest() noexcept { return updateShowStateRequest; }

    virtual void Exit() { Show(false); }
    // Only raises the request; nothing happens without a controller.
    virtual void Show(bool shown) { updateShowStateRequest.Raise(*this, shown); }

protected:
    void Awake() override { SetUp(); }
    // The creation set-up; subclasses call it first.
    virtual void SetUp();

private:
    Platform::Ref<Platform::UI::RectTransform> baseRect;
    Platform::Ref<UI::Elements::ExitButton> closeButton;
    System::Event<void(AbstractPopup&, bool)> updateShowStateRequest;
    System::Subscription closeClick;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::AbstractPopup, "Popups.AbstractPopup");

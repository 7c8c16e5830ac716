#pragma once
// The standard popup: opens by scaling its object up to 1 and closes by scaling it to 0, over its show
// duration. With `hideOnStart` it starts closed on its first frame. Its exit button and close zone close
// it. Subclasses override Show(token) and Close() to add effects around the base behaviour (and write
// `using BasePopup::Close;` to keep Close(fast) visible).
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Features/UI/Generic/CloseZoneView.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tweening/Tween.h"
#include "Scripts/UI/Elements/ExitButton.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace UI::Popups {

class BasePopup : public Platform::Component, public IPopup {
public:
    struct Params {
        float showDuration = 0.5f;
        bool hideOnStart = true;
        Platform::Ref<UI::Elements::ExitButton> exitButton;
        Platform::Ref<Features::UI::Generic::CloseZoneView> closeZoneView;
    };

    BasePopup() = default;
    explicit BasePopup(Params params) : params(std::move(params)) {}

    bool Shown() const final { return shown; }
    // Scales up and completes on the first frame after the tween has ended; at once when already shown.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    virtual void Close() { Close(false); }
    // Scales to 0 (at once when `fast`), whether or not the popup was shown, and raises Closed.
    void Close(bool fast);
    // Show with the component's destruction token, not awaited: for scene controls.
    void ShowWithoutAwait();

    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& Closed() noexcept { return _closed; }
    float ShowDuration() const noexcept { return params.showDuration; }
    // Whether the player can close it: it has an exit button or a close zone.
    bool Closable() const noexcept {
        return static_cast<bool>(params.exitButton) || static_cast<bool>(params.closeZoneView);
    }

protected:
    void Start() override { SetUp(); }
    void OnDestroy() override;
    // The first-frame set-up; subclasses call it first, then bind their own buttons.
    virtual void SetUp();

private:
    Params params;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _closed;
    Platform::Tweening::TweenPtr current;
    bool shown = false;
    System::Subscription exitClick, zoneClick;
};

} // namespace UI::Popups

ZUZEZ_TYPE_NAME(UI::Popups::BasePopup, "Popups.BasePopup");

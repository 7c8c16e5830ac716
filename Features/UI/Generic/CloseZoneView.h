#pragma once
// The full-screen area behind a popup that closes it when touched. It hides itself on its first frame; the
// popup shows it while open.
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/EventSystem.h"

namespace Features::UI::Generic {

class CloseZoneView final : public Platform::Component, public Platform::UI::IPointerClickHandler {
public:
    System::Event<void()>& OnClick() noexcept { return onClick; }
    void Activate(bool active);
    void HandleClick() { onClick.Raise(); }
    void OnPointerClick(const Platform::UI::PointerEventData&) override { HandleClick(); }

protected:
    // Hides itself unless a popup has already shown it.
    void Start() override {
        if (!activated) GameObject().SetActive(false);
    }

private:
    bool activated = false;
    System::Event<void()> onClick;
};

} // namespace Features::UI::Generic

ZUZEZ_TYPE_NAME(Features::UI::Generic::CloseZoneView, "Features.UI.Generic.CloseZoneView");

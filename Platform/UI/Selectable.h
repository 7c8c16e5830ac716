#pragma once
// The base of the interactive widgets: interactable or not (a canvas group above can forbid it too), tinting
// its target graphic by state.
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor = Color::FromRgba8(200, 200, 200);
        Color disabledColor = Color::FromRgba8(200, 200, 200, 128);
    };
    ColorBlock colors;
    // The graphic tinted by state; the graphic on the same object when none is set.
    Ref<Graphic> targetGraphic;

    bool Interactable() const noexcept { return interactable; }
    void SetInteractable(bool value) {
        interactable = value;
        UpdateTint();
    }
    // Interactable itself and not forbidden by a canvas group; active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const noexcept { return pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override { UpdateTint(); }
    void UpdateTint();

private:
    bool interactable = true;
    bool pressed = false;
};

} // namespace Platform::UI

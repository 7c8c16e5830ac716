/*
 * Keeps the pressed state of a widget and derives its tint from that and from whether it can be
 * used. Pointer events and Update all end in UpdateTint, so a change in a canvas group above shows
 * without any notification.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

void Selectable::Awake() {
    if (!targetGraphic)
        if (auto* g = GameObject().GetComponent<Graphic>()) targetGraphic = RefOf(g);
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GameObject());
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed.
    g->tint = !IsInteractable() ? colors.disabledColor : pressed ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press while not interactable is not remembered.
    pressed = IsInteractable();
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

} // namespace Platform::UI

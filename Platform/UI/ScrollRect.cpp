/*
 * Moves a content rectangle under a viewport by changing the content's anchored position. Drag,
 * wheel and normalized position each work out a target and pass it to MoveContent, which holds
 * disabled axes, clamps and raises the change event. Both rectangles are compared in the view's
 * space, and Bounds measures them afresh for each use.
 */
#include "Platform/UI/ScrollRect.h"

#include <algorithm>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.Get()) return v;
    return GameObject().GetRectTransform();
}

bool ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    viewRect = v->GetRect();
    // Content space to world, then world to view space, so the two may have different parents.
    Matrix toView = v->GameObject().LocalToWorld().Inverse() * c->GameObject().LocalToWorld();
    contentRect = Graphic::Bounds(toView, c->GetRect());
    return true;
}

namespace {
// How far content must move along one axis to stay over the view; a smaller content keeps to `alignHigh`'s end.
float Offset(float cMin, float cSize, float vMin, float vSize, bool alignHigh) {
    // With a view from 0 to 100 and a content 300 long, a start at 10 gives -10, and a start at
    // -250 ends at 50 and gives +50.
    if (cSize <= vSize) return alignHigh ? (vMin + vSize) - (cMin + cSize) : vMin - cMin;
    if (cMin > vMin) return vMin - cMin;
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
    return 0;
}
} // namespace

void ScrollRect::MoveContent(Vector2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 before = c->anchoredPosition;
    if (!horizontal) anchored.x = before.x;
    if (!vertical) anchored.y = before.y;
    c->anchoredPosition = anchored;
    Rect cr, vr;
    // Bounds has to run after the new position is written, because Offset corrects the overshoot
    // it finds there.
    if (movementType == MovementType::Clamped && Bounds(cr, vr)) {
        if (horizontal) c->anchoredPosition.x += Offset(cr.x, cr.width, vr.x, vr.width, false);
        if (vertical) c->anchoredPosition.y += Offset(cr.y, cr.height, vr.y, vr.height, true);
    }
    // Compared with the position before the move, so a push that clamping takes back entirely
    // raises nothing.
    if (c->anchoredPosition != before) onValueChanged.Raise(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() {
    Rect cr, vr;
    if (!Bounds(cr, vr)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // A content of 300 starting at -50 in a view of 100 gives 50 / 200 = 0.25; one that fits
        // gives 0, which also avoids dividing by zero.
        return cSize > vSize ? std::clamp((vMin - cMin) / (cSize - vSize), 0.f, 1.f) : 0.f;
    };
    return {axis(cr.x, cr.width, vr.x, vr.width), axis(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    Rect cr, vr;
    RectTransform* c = content.Get();
    if (!c || !Bounds(cr, vr)) return;
    Vector2 target = c->anchoredPosition;
    // The wanted start minus the present one is the distance to move; an axis whose content fits
    // is left alone.
    if (cr.width > vr.width) target.x += (vr.x - std::clamp(value.x, 0.f, 1.f) * (cr.width - vr.width)) - cr.x;
    if (cr.height > vr.height) target.y += (vr.y - std::clamp(value.y, 0.f, 1.f) * (cr.height - vr.height)) - cr.y;
    MoveContent(target);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (auto* c = content.Get()) contentStart = c->anchoredPosition;
    pointerStart = data.pressPosition; // the content stays under the finger
}

// Measured from the start of the drag, not added up per event, so clamped movement leaves no
// drift.
void ScrollRect::OnDrag(const PointerEventData& data) { MoveContent(contentStart + (data.position - pointerStart)); }

void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 d = data.scrollDelta * scrollSensitivity;
    // The wheel scrolls vertically; a view that only scrolls sideways takes it sideways.
    if (!vertical && horizontal && d.x == 0) d.x = d.y;
    MoveContent(c->anchoredPosition + Vector2{-d.x, -d.y});
}

} // namespace Platform::UI

/*
 * Keeps a clamped value and mirrors it in the anchors of a fill and a handle. Pointer input
 * becomes a fraction along the track, then a value through SetNormalizedValue, and ends in Set
 * like the other changes. Set alone stores the value, refreshes the visuals and raises the event,
 * in that order, so listeners find the slider up to date.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

float Slider::Clamp(float v) const {
    // The minimum wins over the maximum when they cross; whole numbers round half to even.
    if (v > maxValue) v = maxValue;
    if (v < minValue) v = minValue;
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
    // NaN compares false with both bounds and would pass through Clamp, so it becomes the minimum
    // first.
    float next = Clamp(std::isnan(v) ? minValue : v);
    if (next == value) {
        // The value may be unchanged while a bound moved, which still shifts its fraction of the
        // range.
        UpdateVisuals();
        return;
    }
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}
void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.f, 1.f)); }

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base records the press and tints before the value moves.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vector2 world) {
    // Along the area the fill or handle moves in: their parent, else the slider itself.
    SceneObject* area = &GameObject();
    if (auto* f = fillRect.Get(); f && f->GameObject().Parent())
        area = f->GameObject().Parent();
    else if (auto* h = handleRect.Get(); h && h->GameObject().Parent())
        area = h->GameObject().Parent();
    auto* rt = area->GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    // Local coordinates are relative to the pivot, hence the subtraction of the rectangle's start:
    // on a centred track 200 wide, x = -50 gives (-50 + 100) / 200 = 0.25, or 0.75 from right to
    // left.
    Vector2 local = area->LocalToWorld().Inverse().Apply(world);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float t =
        vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [&](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
    // Only the anchors along the sliding axis change; the cross axis keeps its own. At 0.25 the
    // fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (auto* f = fillRect.Get()) {
        Vector2 lo = f->anchorMin, hi = f->anchorMax;
        set(lo, reversed ? 1 - t : 0);
        set(hi, reversed ? 1 : t);
        f->SetAnchors(lo, hi);
    }
    // Both anchors meet at one point, so the handle keeps its length along the axis.
    if (auto* h = handleRect.Get()) {
        Vector2 lo = h->anchorMin, hi = h->anchorMax;
        set(lo, reversed ? 1 - t : t);
        set(hi, reversed ? 1 - t : t);
        h->SetAnchors(lo, hi);
    }
}

} // namespace Platform::UI

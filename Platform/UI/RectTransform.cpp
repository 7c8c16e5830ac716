/*
 * Turns anchors, pivot, offset and size delta into a rectangle and a pivot position, and solves
 * the same equations backwards for the setters. Compute holds the arithmetic; GetRect and
 * LocalPosition feed it the parent's rectangle, which ParentRect gets by calling GetRect on the
 * parent, and so on up the hierarchy. Results are not stored, so a changed ancestor shows in the
 * next query.
 */
#include "Platform/UI/RectTransform.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

Rect RectTransform::ParentRect(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    if (!parent) {
        Vector2 ref = Canvas::ReferenceResolution();
        return {0, 0, ref.x, ref.y};
    }
    if (auto* rt = parent->GetRectTransform()) return rt->GetRect();
    // A parent without a rect transform counts as an empty rectangle, so all anchors fall on its
    // origin.
    return {};
}

// With a parent of {0, 0, 200, 100}, anchors 0 to 1, a size delta of (-20, -20) and a centred
// pivot, the size is 180 by 80, the rect {-90, -40, 180, 80} and the position (100, 50).
void RectTransform::Compute(const Rect& parentRect, Rect& rect, Vector2& localPosition) const {
    Vector2 lo = parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorMin);
    Vector2 hi = parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorMax);
    Vector2 size = hi - lo + sizeDelta;
    localPosition = lo + Vector2::Scale(hi - lo, pivot) + anchoredPosition;
    rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    Rect rect;
    Vector2 position;
    Compute(ParentRect(GameObject()), rect, position);
    return rect;
}

Vector2 RectTransform::LocalPosition() const {
    Rect rect;
    Vector2 position;
    Compute(ParentRect(GameObject()), rect, position);
    return position;
}

void RectTransform::SetLocalPosition(Vector2 value) { anchoredPosition += value - LocalPosition(); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect(GameObject());
    int i = static_cast<int>(axis);
    // Only what the anchors do not span goes into the size delta: a length of 150 over a span of
    // 200 stores -50.
    float span = i == 0 ? parent.width * (anchorMax.x - anchorMin.x) : parent.height * (anchorMax.y - anchorMin.y);
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 by = value - OffsetMin();
    sizeDelta -= by;
    // The pivot moves by the share that cancels the size change at the upper-right corner.
    anchoredPosition += Vector2::Scale(by, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 by = value - OffsetMax();
    sizeDelta += by;
    anchoredPosition += Vector2::Scale(by, pivot);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    Matrix m = GameObject().LocalToWorld();
    Rect r = GetRect();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.y + r.height});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height});
    corners[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Matrix m = GameObject().LocalToWorld();
    // A matrix without an inverse, as with a zero scale, contains no point.
    return m.IsInvertible() && GetRect().Contains(m.Inverse().Apply(world));
}

} // namespace Platform::UI

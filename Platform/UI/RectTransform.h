#pragma once
// The layout rectangle of a UI object. Its anchors are fractions of the parent's rectangle; the anchored
// position places the pivot relative to the anchors' reference point; the size is the anchors' span plus the
// size delta. A root rect transform lives in the canvas space: the reference resolution, origin bottom-left.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"

namespace Platform {
class SceneObject;
}

namespace Platform::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in this object's own space (relative to its pivot).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Makes the rectangle `size` long along `axis` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    // Anchors stretched over the whole parent, no margins.
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to the
    // upper-right anchor. Setting one moves only that corner: the other stays where it is.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Where the pivot sits in the parent's space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 value);

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    bool ContainsWorldPoint(Vector2 world) const;

    // The parent's rectangle in the parent's space; the canvas space for a root.
    static Rect ParentRect(const SceneObject& object);
    // Rectangle and pivot position from a parent rectangle, without walking the hierarchy.
    void Compute(const Rect& parentRect, Rect& rect, Vector2& localPosition) const;
};

} // namespace Platform::UI

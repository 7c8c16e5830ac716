#pragma once
// Layout groups place the active children of their object (those with a rect transform that do not ignore
// layout) in a row, a column or a grid; a content size fitter sizes its object to what its content prefers.
// Layout runs before every drawing, parents before children, and on demand through RunAll.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"
#include "Platform/UI/Text.h"

namespace Platform {
class SceneObject;
}

namespace Platform::UI {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Something that takes part in the layout pass.
class LayoutController : public Component {
public:
    virtual void ApplyLayout() = 0;
    // Every active layout group and size fitter, parents before children.
    static void RunAll();
    // What `object` would like to be: its layout element, its own layout group, or its graphics; the current
    // size where none has an opinion.
    static Vector2 PreferredSizeOf(SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class LayoutGroup : public LayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // The size that fits the children with the padding.
    virtual Vector2 PreferredSize() = 0;

protected:
    // Children that take part, in order; the list is reused.
    const std::vector<RectTransform*>& LayoutChildren();
    // Places a child with its top-left corner at `topLeft` (from the parent's top-left, y down) and `size`.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
    Rect OwnRect() const;

private:
    std::vector<RectTransform*> children;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    Vector2 PreferredSize() override;
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    Vector2 ChildSize(RectTransform& child, Vector2 inner, bool forPreferred);
    bool vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() override;
    void ApplyLayout() override;

private:
    int Columns(float innerWidth, int count) const;
};

// Overrides what a child prefers, or takes it out of its group's layout.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
};

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void ApplyLayout() override;
};

} // namespace Platform::UI

/*
 * Sizes and places UI children in rows, columns and grids, and fits objects to their content.
 * RunAll orders the registered controllers from the root down and applies them, so a nested group
 * reads a rectangle its parent has already set. Preferred sizes travel the other way:
 * PreferredSizeOf asks an object's graphics or its own group, which in turn may ask its children.
 * Groups write their results through Place, which overwrites a child's anchors, size and position.
 */
#include "Platform/UI/LayoutGroup.h"

#include <algorithm>

#include "Platform/Core/Engine.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

namespace {

struct LayoutControllers {
    std::vector<LayoutController*> list;
    std::vector<std::pair<int, LayoutController*>> order; // kept so that a pass allocates nothing
};
LayoutControllers& State() { return Engine::CurrentServiceOrShared<LayoutControllers>(); }
std::vector<LayoutController*>& Registered() { return State().list; }

int Depth(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Part 0, 1 or 2 puts none, half or all of the free space before the content. Negative space works
// too: -20 with part 1 gives -10, an equal overhang on both sides.
float AlignOffset(int part, float free) { return part == 0 ? 0 : part == 1 ? free / 2 : free; }

} // namespace

// The list holds plain pointers, so a controller has to leave it in OnDisable before it goes away.
void LayoutController::OnEnable() { Registered().push_back(this); }
void LayoutController::OnDisable() { std::erase(Registered(), this); }

void LayoutController::RunAll() {
    auto& order = State().order;
    // The pass works on its own list, since a layout that enables or disables a controller changes
    // the registered one.
    order.clear();
    for (LayoutController* c : Registered())
        if (c->IsActiveAndEnabled()) order.emplace_back(Depth(c->GameObject()), c);
    // An insertion sort, so controllers at equal depth keep their registration order and no extra
    // memory is needed.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && order[j - 1].first > order[j].first; --j)
            std::swap(order[j - 1], order[j]);
    // Checked again because an earlier layout in this pass may have switched this controller off.
    for (auto& [depth, c] : order)
        if (c->IsActiveAndEnabled()) c->ApplyLayout();
}

// Later sources override earlier ones: graphics, then an enabled group, then an enabled
// LayoutElement, axis by axis. Text of 80 by 20 with an element width of 120 and a negative height
// gives 120 by 20. An axis nobody has set keeps the current size.
Vector2 LayoutController::PreferredSizeOf(SceneObject& object) {
    Vector2 size{-1, -1};
    for (auto& c : object.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            Vector2 p = g->PreferredSize();
            size = {std::max(size.x, p.x), std::max(size.y, p.y)};
        }
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) size = group->PreferredSize();
    if (auto* e = object.GetComponent<LayoutElement>(); e && e->Enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    Vector2 current = object.GetRectTransform() ? object.GetRectTransform()->Size() : Vector2{};
    return {size.x >= 0 ? size.x : current.x, size.y >= 0 ? size.y : current.y};
}

// Returns this group's own buffer, refilled on each call, so the reference shows the new list
// after another call on the same group.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    children.clear();
    for (SceneObject* child : GameObject().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        auto* rt = child->GetRectTransform();
        if (!rt) continue;
        if (auto* e = child->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        children.push_back(rt);
    }
    return children;
}

Rect LayoutGroup::OwnRect() const {
    auto* rt = GameObject().GetRectTransform();
    return rt ? rt->GetRect() : Rect{};
}

// topLeft is measured right and down from the parent's upper-left corner, so the anchors go there
// and y is negated. The pivot's share of the size is added because anchoredPosition places the
// pivot. With topLeft (10, 5), size 40 by 20 and a centred pivot, the position is (30, -15).
void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

Vector2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, Vector2 inner, bool forPreferred) {
    Vector2 current = child.Size();
    // The preferred size is looked up only when at least one axis is controlled, since the lookup
    // can descend through nested groups.
    Vector2 preferred = (childControlWidth || childControlHeight) ? PreferredSizeOf(child.GameObject()) : current;
    Vector2 size{childControlWidth ? preferred.x : current.x, childControlHeight ? preferred.y : current.y};
    if (!forPreferred) {
        // Across the flow a forced child fills the group.
        if (vertical && childControlWidth && childForceExpandWidth) size.x = inner.x;
        if (!vertical && childControlHeight && childForceExpandHeight) size.y = inner.y;
    }
    return size;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    const auto& list = LayoutChildren();
    float along = 0, across = 0;
    for (RectTransform* child : list) {
        // Asked without stretching, so the answer does not depend on the group's current size.
        Vector2 s = ChildSize(*child, {}, true);
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    // There is one gap fewer than children. The check matters because size() - 1 on an empty list
    // would wrap to a huge number.
    if (!list.empty()) along += spacing * static_cast<float>(list.size() - 1);
    float padAlong = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    float padAcross = vertical ? padding.left + padding.right : padding.top + padding.bottom;
    return vertical ? Vector2{across + padAcross, along + padAlong} : Vector2{along + padAlong, across + padAcross};
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    Rect own = OwnRect();
    Vector2 inner{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    const auto& list = LayoutChildren();
    if (list.empty()) return;
    // Sizes first (into a small reused buffer), then the free space, then positions.
    static std::vector<Vector2> sizes;
    // The buffer is shared by all these groups, so it must be filled and used up within one call,
    // with no other group's ApplyLayout in between.
    sizes.clear();
    float total = spacing * static_cast<float>(list.size() - 1);
    for (RectTransform* child : list) {
        sizes.push_back(ChildSize(*child, inner, false));
        total += vertical ? sizes.back().y : sizes.back().x;
    }
    // An inner width of 300 with three children of 80 and spacing 10 leaves 300 - 260 = 40, so
    // expanding adds about 13.3 to each child.
    float free = (vertical ? inner.y : inner.x) - total;
    bool expand =
        vertical ? (childControlHeight && childForceExpandHeight) : (childControlWidth && childForceExpandWidth);
    // Only spare space is shared out; when the children do not fit, their sizes stay as they are.
    if (expand && free > 0) {
        float each = free / static_cast<float>(list.size());
        for (auto& s : sizes)
            (vertical ? s.y : s.x) += each;
        free = 0;
    }
    int a = static_cast<int>(childAlignment);
    int column = a % 3, row = a / 3;
    // Overflowing content starts at the padding instead of before it, so the excess runs past the
    // far end.
    float cursor = vertical ? padding.top + AlignOffset(row, std::max(0.f, free))
                            : padding.left + AlignOffset(column, std::max(0.f, free));
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vector2 s = sizes[i];
        Vector2 topLeft;
        if (vertical) {
            // Across the flow the free space may be negative, so an oversized child overhangs
            // according to the alignment.
            topLeft = {padding.left + AlignOffset(column, inner.x - s.x), cursor};
            cursor += s.y + spacing;
        } else {
            topLeft = {cursor, padding.top + AlignOffset(row, inner.y - s.y)};
            cursor += s.x + spacing;
        }
        Place(*list[i], topLeft, s);
    }
}

int GridLayoutGroup::Columns(float innerWidth, int count) const {
    int n = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return n;
    // Rounds up so that all children fit the fixed rows: 7 children in 3 rows need (7 + 2) / 3 = 3
    // columns.
    if (constraint == Constraint::FixedRowCount) return std::max(1, (count + n - 1) / n);
    float step = cellSize.x + spacing.x;
    // One spacing is added because n cells have n - 1 gaps. Cells of 100 with spacing 10 in 320
    // give 330 / 110 = 3; without it the result would be 2. At least one column is kept even when
    // the width is too small.
    return std::max(1, step > 0 ? static_cast<int>((innerWidth + spacing.x) / step) : 1);
}

// Unless a count is fixed, the columns come from the current width, so the preferred height
// changes with it.
Vector2 GridLayoutGroup::PreferredSize() {
    int count = static_cast<int>(LayoutChildren().size());
    Rect own = OwnRect();
    int columns = Columns(own.width - padding.left - padding.right, count);
    int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    int shownColumns = std::min(columns, count);
    float w = shownColumns * cellSize.x + std::max(0, shownColumns - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::ApplyLayout() {
    Rect own = OwnRect();
    const auto& list = LayoutChildren();
    int count = static_cast<int>(list.size());
    if (count == 0) return;
    Vector2 inner{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom};
    int columns = Columns(inner.x, count);
    int rows = (count + columns - 1) / columns;
    // With fewer children than columns, only the occupied ones count, so a short single row is
    // still aligned as a block.
    int shownColumns = std::min(columns, count);
    float w = shownColumns * cellSize.x + (shownColumns - 1) * spacing.x;
    float h = rows * cellSize.y + (rows - 1) * spacing.y;
    int a = static_cast<int>(childAlignment);
    float x0 = padding.left + AlignOffset(a % 3, inner.x - w), y0 = padding.top + AlignOffset(a / 3, inner.y - h);
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 3 columns, child 4 goes to column 1 of row 1. Each child gets
        // cellSize, whatever size it prefers.
        int cx = i % columns, cy = i / columns;
        Place(*list[i], {x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y)}, cellSize);
    }
}

void ContentSizeFitter::ApplyLayout() {
    auto* rt = GameObject().GetRectTransform();
    if (!rt) return;
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Both axes are measured before either is changed, so the height is based on the width from
    // before this call.
    Vector2 preferred = PreferredSizeOf(GameObject());
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Vertical, preferred.y);
}

} // namespace Platform::UI

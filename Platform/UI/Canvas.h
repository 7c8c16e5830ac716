#pragma once
// A canvas draws the UI subtree under its object. Root canvases, and nested ones that override sorting, are
// drawn in ascending sorting order (ties in the order they were enabled); within a canvas children are drawn
// in tree order, so later siblings cover earlier ones.
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Vectors.h"

namespace Platform::UI {

class Canvas : public Component {
public:
    Canvas() noexcept : Component(CanvasKind::Canvas) {}
    int sortingOrder = 0;
    // A nested canvas with this set is drawn on its own, by its own sorting order.
    bool overrideSorting = false;

    // The fixed resolution the scene is laid out at; it is scaled to the window with its aspect kept. It is
    // the screen as the game sees it: world positions and pointer positions are in these units.
    static Vector2 ReferenceResolution() noexcept;
    static float ScreenWidth() noexcept { return ReferenceResolution().x; }
    static float ScreenHeight() noexcept { return ReferenceResolution().y; }
    static void SetReferenceResolution(Vector2 size);

    // Drawn on its own: a root canvas or an overriding nested one.
    bool IsDrawRoot() const;
    // Every active, enabled canvas drawn on its own, in drawing order. The list is reused between calls.
    static const std::vector<Canvas*>& DrawOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Alpha, interactability and hit-testing of a whole subtree.
class CanvasGroup : public Component {
public:
    CanvasGroup() noexcept : Component(CanvasKind::Group) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on `object` and above it.
    static float AlphaOf(const SceneObject& object);
    // False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
};

// Clips the drawing and hit-testing of its descendants to its rectangle (its bounds in canvas space).
class RectMask2D : public Component {
public:
    RectMask2D() noexcept : Component(CanvasKind::Mask) {}
};

} // namespace Platform::UI

/*
 * Keeps the reference resolution and the list of enabled canvases for the current engine, and
 * answers what drawing and hit-testing ask of them. Canvases enter and leave the list as they are
 * enabled and disabled; DrawOrder filters and sorts it. The group queries instead walk up from an
 * object through its parents.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

namespace {
// The canvases of one engine.
struct Canvases {
    Vector2 reference{1920, 1080};
    std::vector<Canvas*> enabled;
    std::vector<Canvas*> order; // kept so that sorting allocates nothing per frame
};
Canvases& State() { return Engine::CurrentServiceOrShared<Canvases>(); }
Vector2& Reference() { return State().reference; }
std::vector<Canvas*>& EnabledCanvases() { return State().enabled; }
} // namespace

Vector2 Canvas::ReferenceResolution() noexcept { return Reference(); }

void Canvas::SetReferenceResolution(Vector2 size) {
    // Written as a negated test so that NaN is refused too.
    if (!(size.x > 0 && size.y > 0))
        throw System::ArgumentOutOfRangeException("The reference resolution must be positive.");
    Reference() = size;
}

// Goes to the end, so a canvas enabled again comes after its equals in sorting order.
void Canvas::OnEnable() { EnabledCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

// Without the override, one enabled canvas on any ancestor is enough to make this one part of that
// canvas's drawing.
bool Canvas::IsDrawRoot() const {
    if (overrideSorting) return true;
    for (const SceneObject* p = GameObject().Parent(); p; p = p->Parent())
        for (auto& c : p->Components())
            if (c->Kind() == CanvasKind::Canvas && !c->IsDestroyed() && c->Enabled()) return false;
    return true;
}

// The next call refills the same list, so don't hold it across calls. Orders 2, 0, 0 give the two
// zeros in their enabled order, then the 2.
const std::vector<Canvas*>& Canvas::DrawOrder() {
    auto& order = State().order;
    order.clear();
    for (Canvas* c : EnabledCanvases())
        if (c->IsActiveAndEnabled() && c->IsDrawRoot()) order.push_back(c);
    // Insertion sort: stable, and without the buffer a library sort may allocate every frame.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && order[j - 1]->sortingOrder > order[j]->sortingOrder; --j)
            std::swap(order[j - 1], order[j]);
    return order;
}

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (c->Kind() != CanvasKind::Group || !c->Enabled() || c->IsDestroyed()) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            alpha *= g->alpha;
            // Checked after multiplying, so the group's own alpha counts: 0.5 under a parent's 0.8
            // gives 0.4, or 0.5 when it ignores parents.
            if (g->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (c->Kind() != CanvasKind::Group || !c->Enabled() || c->IsDestroyed()) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            // Tested before ignoreParentGroups, which shuts out only the groups above, not this
            // one's own refusal.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace Platform::UI

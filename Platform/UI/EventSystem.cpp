/*
 * Turns raw pointer, scroll, text and key input into calls on handler interfaces found in the
 * scene. PointerDown creates a record per pressed pointer holding the targets chosen at that
 * moment; PointerMove may turn it into a drag, and PointerUp removes it and decides between click
 * and end of drag. Text and keys follow the selection, which a press also updates. Handlers can
 * call back into this class or destroy objects, so targets are held weakly and event data is
 * passed from copies.
 */
#include "Platform/UI/EventSystem.h"

#include <algorithm>

#include "Platform/Core/Engine.h"

#include "Platform/UI/CanvasRenderer.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

namespace {
// Every live event system; the newest is current, whatever order they go in.
struct EventSystems {
    std::vector<EventSystem*> list;
};
std::vector<EventSystem*>& Systems() { return Engine::CurrentServiceOrShared<EventSystems>().list; }

// A handler and the component it is, held weakly across frames.
template <class H>
Ref<Component> RefOf(H* handler) {
    // The handler interfaces do not derive from Component, hence the cross-cast. A null handler
    // gives an empty reference, so a failed FindHandler lookup can be passed in directly.
    auto* c = dynamic_cast<Component*>(handler);
    return c ? Ref<Component>(c, c->Life()) : Ref<Component>{};
}

// Checks again at the time of use: a component that has since been destroyed or disabled, or that
// does not implement H, gives null. This lets a drag target implement IDragHandler without the
// begin and end interfaces.
template <class H>
H* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(c);
}
} // namespace

EventSystem::EventSystem() { Systems().push_back(this); }
EventSystem::~EventSystem() { std::erase(Systems(), this); }

EventSystem* EventSystem::Current() noexcept { return Systems().empty() ? nullptr : Systems().back(); }

SceneObject* EventSystem::RaycastObject(Vector2 position) {
    Graphic* g = CanvasRenderer::Raycast(position);
    return g ? &g->GameObject() : nullptr;
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (auto& p : pointers)
        if (p.id == pointerId) return &p;
    return nullptr;
}

bool EventSystem::IsPointerDragging(int pointerId) const {
    for (auto& p : pointers)
        if (p.id == pointerId) return p.dragging;
    return false;
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selected.Get();
    if (old == object) return;
    // Stored before the callbacks run, so Selected() already returns the new object inside
    // OnDeselect.
    selected = object ? object->Handle() : Ref<SceneObject>{};
    if (old)
        if (auto* h = FindHandler<ISelectHandler>(old)) h->OnDeselect();
    if (object)
        if (auto* h = FindHandler<ISelectHandler>(object)) h->OnSelect();
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    if (pointerId == 0) Input::SetMousePosition(position);
    if (Find(pointerId)) PointerUp(pointerId, position); // a lost release
    // Cast only after the forced release above, whose handlers may have changed what is on top.
    SceneObject* hit = RaycastObject(position);
    Pointer p;
    p.id = pointerId;
    p.pressed = hit ? hit->Handle() : Ref<SceneObject>{};
    p.data.pointerId = pointerId;
    p.data.position = p.data.pressPosition = position;
    // Click and drag targets are looked up separately and can differ, as with a clickable child
    // inside a draggable parent.
    p.clickTarget = RefOf(FindHandler<IPointerClickHandler>(hit));
    IDragHandler* drag = FindHandler<IDragHandler>(hit);
    p.dragTarget = RefOf(drag);
    // The record is added before any handler below runs. They receive the local copy's data, which
    // stays valid if the vector changes.
    pointers.push_back(p);

    ISelectHandler* select = FindHandler<ISelectHandler>(hit);
    // Pressing where nothing handles selection, or on empty space, clears the selection.
    SetSelected(select ? &dynamic_cast<Component*>(select)->GameObject() : nullptr);
    if (auto* h = FindHandler<IPointerDownHandler>(hit)) h->OnPointerDown(p.data);
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    if (pointerId == 0) Input::SetMousePosition(position);
    Pointer* p = Find(pointerId);
    if (!p) return;
    p->data.delta = position - p->data.position;
    p->data.position = position;
    if (!p->dragging) {
        // Measured from the press position, not summed over moves. With a threshold of 10, a press
        // at (0, 0) moved to (6, 0) is no drag yet; going on to (6, 8) gives a distance of 10 and
        // starts one, with a delta of (0, 8).
        if (!p->dragTarget || Vector2::Distance(position, p->data.pressPosition) < dragThreshold) return;
        p->dragging = p->data.dragging = true;
        p->clickTarget = {}; // a drag is never a click
        // OnBeginDrag may press or release pointers and so move or erase the record. Target and
        // data are therefore copied, and the record is looked up again afterwards.
        Ref<Component> target = p->dragTarget;
        PointerEventData data = p->data;
        if (auto* h = Live<IBeginDragHandler>(target)) h->OnBeginDrag(data);
        p = Find(pointerId);
        if (!p) return;
    }
    PointerEventData data = p->data;
    if (auto* h = Live<IDragHandler>(p->dragTarget)) h->OnDrag(data);
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
    if (pointerId == 0) Input::SetMousePosition(position);
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == pointerId; });
    if (it == pointers.end()) return;
    // Copied and erased before the callbacks, so handlers already see this pointer as released.
    Pointer p = *it;
    pointers.erase(it);
    p.data.delta = position - p.data.position;
    p.data.position = position;
    // Goes to the object that was pressed, wherever the pointer is now.
    if (auto* h = FindHandler<IPointerUpHandler>(p.pressed.Get())) h->OnPointerUp(p.data);
    if (!p.dragging) {
        auto* target = Live<IPointerClickHandler>(p.clickTarget);
        // The release must resolve to the same handler as the press, though it may land on a
        // different child of it. This raycast sees any changes made by OnPointerUp.
        if (target && FindHandler<IPointerClickHandler>(RaycastObject(position)) == target)
            target->OnPointerClick(p.data);
    } else if (auto* h = Live<IEndDragHandler>(p.dragTarget)) {
        h->OnEndDrag(p.data);
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    if (auto* h = FindHandler<IScrollHandler>(RaycastObject(position))) h->OnScroll(data);
}

void EventSystem::TextInput(std::string_view utf8) {
    // With nothing selected FindHandler starts from null and finds nothing, so the text is
    // dropped.
    if (auto* h = FindHandler<ISelectHandler>(selected.Get())) h->OnTextInput(utf8);
}

void EventSystem::KeyDown(KeyCode key) {
    if (auto* h = FindHandler<ISelectHandler>(selected.Get())) h->OnKeyDown(key);
}

} // namespace Platform::UI

#pragma once
// Routes pointer, key and text input to the UI. A pointer event goes to the topmost active raycast-target
// graphic under the pointer and from there up the parents to the first active, enabled component that
// handles it. A press followed by movement of at least the drag threshold becomes a drag (begin-drag, drag,
// end-drag) and then ends without a click; a release without a drag over the pressed handler is a click.
#include <string_view>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // canvas space
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // since the last event of this pointer
    Vector2 scrollDelta;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};
// The selected object (the last one pressed that handles selection) gets keys and typed text.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    virtual void OnTextInput(std::string_view /*utf8*/) {}
    virtual void OnKeyDown(KeyCode /*key*/) {}
};

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running back end, or null.
    static EventSystem* Current() noexcept;

    // Canvas units a press must move to become a drag.
    float dragThreshold = 10;

    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    void Scroll(Vector2 position, Vector2 delta);
    void TextInput(std::string_view utf8);
    void KeyDown(KeyCode key);

    SceneObject* Selected() const noexcept { return selected.Get(); }
    // Deselects the current object first; null selects nothing.
    void SetSelected(SceneObject* object);
    bool IsPointerDragging(int pointerId) const;

    // The object under a canvas-space point (the topmost raycast target), or null.
    static SceneObject* RaycastObject(Vector2 position);
    // The first active, enabled component implementing H on `from` or above it.
    template <class H>
    static H* FindHandler(SceneObject* from) {
        for (SceneObject* o = from; o; o = o->Parent()) {
            if (!o->ActiveInHierarchy()) return nullptr;
            for (auto& c : o->Components())
                if (c->IsActiveAndEnabled())
                    if (auto* h = dynamic_cast<H*>(c.get())) return h;
        }
        return nullptr;
    }

private:
    struct Pointer {
        int id = 0;
        Ref<SceneObject> pressed; // the object hit by the press
        Ref<Component> clickTarget;
        Ref<Component> dragTarget;
        PointerEventData data;
        bool dragging = false;
    };
    Pointer* Find(int pointerId);

    std::vector<Pointer> pointers;
    Ref<SceneObject> selected;
};

} // namespace Platform::UI

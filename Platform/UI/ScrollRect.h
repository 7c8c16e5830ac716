#pragma once
// Scrolls its content inside its viewport by dragging or by the wheel, kept within the content's bounds.
#include "Common/System/Event.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };
    Ref<RectTransform> content;
    // Its own rect transform when none is set.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 20;
    System::Event<void(Vector2)> onValueChanged;

    // 0 is the left or bottom end, 1 the right or top end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}
    void OnScroll(const PointerEventData& data) override;

private:
    RectTransform* View() const;
    // Content and view rectangles in the view's space.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    void MoveContent(Vector2 anchoredPosition);
    Vector2 contentStart, pointerStart;
};

} // namespace Platform::UI

#pragma once
// Lets the player drag one card view at a time with the pointer, and tells whoever listens when a drag
// begins, ends, or a card is clicked.
#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventSystem.h"

namespace Gameplay::Cards {
class ViewCard;
}

namespace Gameplay {

class Dragable final : public Platform::Component,
                       public Platform::UI::IBeginDragHandler,
                       public Platform::UI::IDragHandler,
                       public Platform::UI::IEndDragHandler,
                       public Platform::UI::IPointerClickHandler {
public:
    using DragEvent = System::Event<void(Platform::Vector2, Dragable&)>;
    using ClickEvent = System::Event<void(Dragable&)>;

    // One set of events for the whole table, the running engine's; InvalidOperationException while none runs.
    static DragEvent& Begun();
    static DragEvent& Ended();
    static ClickEvent& Clicked();
    // The card being dragged, or none.
    static Platform::Reactive::ReactiveProperty<Platform::Ref<Dragable>>& CurrentDragging();

    bool Active() const noexcept { return active; }
    void SetActive(bool value) noexcept { active = value; }
    bool IsDragging() const;
    Cards::ViewCard& ViewCard() const;

    void OnBeginDrag(const Platform::UI::PointerEventData& data) override;
    void OnDrag(const Platform::UI::PointerEventData& data) override;
    void OnEndDrag(const Platform::UI::PointerEventData& data) override;
    void OnPointerClick(const Platform::UI::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    bool active = false;
    Cards::ViewCard* _viewCard = nullptr;
    Platform::Vector2 _offset;
};

// Marks the layer that carries a card while it is dragged.
class CardDragParent final : public Platform::Component {};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::Dragable, "Gameplay.Dragable");
ZUZEZ_TYPE_NAME(Gameplay::CardDragParent, "Gameplay.CardDragParent");

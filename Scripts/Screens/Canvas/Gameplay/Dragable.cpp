#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"

#include "Platform/Log/Debug.h"
#include "Platform/Tweening/Tweens.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"

namespace Gameplay {

Dragable::DragEvent& Dragable::Begun() {
    static DragEvent event;
    return event;
}
Dragable::DragEvent& Dragable::Ended() {
    static DragEvent event;
    return event;
}
Dragable::ClickEvent& Dragable::Clicked() {
    static ClickEvent event;
    return event;
}
Platform::Reactive::ReactiveProperty<Platform::Ref<Dragable>>& Dragable::CurrentDragging() {
    static Platform::Reactive::ReactiveProperty<Platform::Ref<Dragable>> current;
    return current;
}

void Dragable::Awake() { _viewCard = GameObject().GetComponent<Cards::ViewCard>(); }

bool Dragable::IsDragging() const { return CurrentDragging().Value().Get() == this; }

Cards::ViewCard& Dragable::ViewCard() const {
    if (!_viewCard) throw System::NullReferenceException("ViewCard is null on " + GameObject().Name());
    return *_viewCard;
}

void Dragable::OnBeginDrag(const Platform::UI::PointerEventData& data) {
    Platform::Debug::Log("Try begin drag");
    if (!active) return;
    Dragable* current = CurrentDragging().Value().Get();
    if (current && current != this && current->active) return;
    Begun().Raise(data.position, *this);
    if (IsDestroyed()) return;
    _offset = data.position - GameObject().WorldPosition();
    CurrentDragging().SetValue(Platform::RefOf(this));
    Platform::Tweening::Kill(GameObject());
}

void Dragable::OnDrag(const Platform::UI::PointerEventData& data) {
    if (!active || !IsDragging()) return;
    GameObject().SetWorldPosition(data.position - _offset);
}

void Dragable::OnEndDrag(const Platform::UI::PointerEventData& data) {
    if (!active || !IsDragging()) return;
    CurrentDragging().SetValue({});
    Ended().Raise(data.position, *this);
}

void Dragable::OnPointerClick(const Platform::UI::PointerEventData&) { Clicked().Raise(*this); }

} // namespace Gameplay

/*
 * Turns pointer callbacks into table-wide drag and click events and moves the grabbed object with
 * the pointer. The shared current property is the one record of which card is dragged. OnBeginDrag
 * sets it, OnDrag and OnEndDrag do nothing unless it names this object, and OnEndDrag clears it.
 */
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tweening/Tweens.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"

namespace Gameplay {

namespace {
// The running engine's table events: a new engine starts with no subscriber and no card dragged.
struct Events {
    Dragable::DragEvent begun, ended;
    Dragable::ClickEvent clicked;
    Platform::Reactive::ReactiveProperty<Platform::Ref<Dragable>> current;
};
Events& TheEvents() { return Platform::Engine::CurrentService<Events>(); }
} // namespace

Dragable::DragEvent& Dragable::Begun() { return TheEvents().begun; }
Dragable::DragEvent& Dragable::Ended() { return TheEvents().ended; }
Dragable::ClickEvent& Dragable::Clicked() { return TheEvents().clicked; }
Platform::Reactive::ReactiveProperty<Platform::Ref<Dragable>>& Dragable::CurrentDragging() {
    return TheEvents().current;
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
    // Another card blocks this drag only while it is active. One deactivated in mid-drag never
    // clears the record in OnEndDrag, so it must not lock out the rest.
    if (current && current != this && current->active) return;
    // Listeners run before the drag is recorded, and one of them may destroy this object, hence
    // the check that follows.
    Begun().Raise(data.position, *this);
    if (IsDestroyed()) return;
    // Keeps the grabbed point under the pointer: grabbed at x 110 with the card at 100, the offset
    // is 10, and a pointer at 150 puts the card at 140.
    _offset = data.position - GameObject().WorldPosition();
    CurrentDragging().SetValue(Platform::RefOf(this));
    // A tween left running would fight the pointer over the position.
    Platform::Tweening::Kill(GameObject());
}

void Dragable::OnDrag(const Platform::UI::PointerEventData& data) {
    if (!active || !IsDragging()) return;
    GameObject().SetWorldPosition(data.position - _offset);
}

void Dragable::OnEndDrag(const Platform::UI::PointerEventData& data) {
    if (!active || !IsDragging()) return;
    // Cleared before the event, because ViewCard::Place ignores a view that is still being dragged
    // and a listener may want to place it.
    CurrentDragging().SetValue({});
    Ended().Raise(data.position, *this);
}

void Dragable::OnPointerClick(const Platform::UI::PointerEventData&) { Clicked().Raise(*this); }

} // namespace Gameplay

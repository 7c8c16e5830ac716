/*
 * Turns pointer callbacks into notifications and lets coroutines wait for them. Press and release
 * keep the held state, while a drag is measured from where it began and notified as a swipe once
 * long enough. The waits look once per frame at a flag set by a listener, or at the held state
 * itself.
 */
#include "Framework/UI/InputPanels/InputHandler.h"

#include <cmath>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"

namespace Tolvix::UI::InputPanels {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using Platform::UI::PointerEventData;

void InputHandler::OnBeginDrag(const PointerEventData& eventData) { _startDrag = eventData.position; }

void InputHandler::OnEndDrag(const PointerEventData&) {}

void InputHandler::OnDrag(const PointerEventData& eventData) {
    _inputPosition.Notify(eventData.position);
    Platform::Vector2 delta = eventData.position - _startDrag;
    // Every drag event beyond the threshold notifies again, so one long drag can give several
    // swipes. With a threshold of 90, a start at (100, 100) and a pointer at (200, 130) give a
    // length of about 104 and the direction Right.
    if (delta.Length() > Ctx().Params->minSwipeDelta) {
        Direction direction = CalculateDirection(delta);
        _swiped.Notify(direction);
        Platform::Debug::Log("Direction is " + System::ToString(direction));
    }
}

void InputHandler::OnPointerUp(const PointerEventData&) {
    // Changed before notifying, so handlers of the pointer up already see Holding as false.
    _holding = false;
    _pointerUp.Notify();
}

void InputHandler::OnPointerDown(const PointerEventData& eventData) {
    _holding = true;
    _pointerDown.Notify();
    _inputPosition.Notify(eventData.position);
}

InputHandler::Direction InputHandler::CalculateDirection(Platform::Vector2 delta) {
    // The strict comparison sends ties to the vertical branch: (50, -50) gives Down.
    if (std::abs(delta.x) > std::abs(delta.y)) return delta.x > 0 ? Direction::Right : Direction::Left;
    return delta.y > 0 ? Direction::Up : Direction::Down;
}

namespace {
// What a wait heard since its last look; shared with the handler so the wait never reaches the component.
struct Heard {
    bool any = false;
    InputHandler::Direction last = InputHandler::Direction::Up;
};
} // namespace

Task<void> InputHandler::AwaitForSwipeWithDirection(Direction awaitedDirection, CancellationToken cancellationToken) {
    auto heard = std::make_shared<Heard>();
    System::Subscription listener = _swiped.SubscribeWithSkipFirst([heard](const Direction& d) {
        heard->any = true;
        heard->last = d;
    });
    while (true) {
        co_await Platform::Tasks::NextFrame();
        // Only the latest swipe since the previous look counts: Right followed by Up within one
        // frame does not end a wait for Right. A match is tested before the token, so it wins over
        // a cancellation in the same frame.
        if (heard->any && heard->last == awaitedDirection) co_return;
        heard->any = false;
        cancellationToken.ThrowIfCancellationRequested();
    }
}

Task<void> InputHandler::AwaitForPointerUp() { return _pointerUp.WaitNextTriggered({}); }

Task<void> InputHandler::AwaitForUnHold(CancellationToken cancellationToken) {
    auto self = Platform::RefOf(this);
    auto released = [self, cancellationToken] {
        // The reference is tested first, so the held state is read only while the component
        // exists.
        return !self || !self->_holding || cancellationToken.IsCancellationRequested();
    };
    co_await Platform::Tasks::WaitUntil(released);
}

// There is no token here, so only raising the event completes the wait.
Task<void> InputHandler::AwaitForAction(System::Event<void()>& action) {
    auto invoked = std::make_shared<bool>(false);
    System::Subscription listener = action.Subscribe([invoked] { *invoked = true; });
    auto seen = [invoked] { return *invoked; };
    co_await Platform::Tasks::WaitUntil(seen);
}

} // namespace Tolvix::UI::InputPanels

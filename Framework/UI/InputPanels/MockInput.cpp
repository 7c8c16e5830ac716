/*
 * Input waits that need no player: the overrides return a task with nothing to wait for, unless a
 * flag on the object says otherwise. With its flag set, the swipe wait goes to the base class, and
 * the end-of-hold wait becomes a long delay that swallows its cancellation.
 */
#include "Framework/UI/InputPanels/MockInput.h"

#include "Common/System/Exception.h"
#include "Platform/Tasks/Awaitables.h"

namespace Game::Scripts::UI {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {
Task<void> Done() { co_return; }

// Ten hours of game time that the token can cut short; it ends normally either way.
Task<void> LongHold(CancellationToken token) {
    try {
        co_await Platform::Tasks::Delay(10 * 60 * 60, Platform::TimeBase::Game, token);
    } catch (const System::OperationCanceledException&) {}
}
} // namespace

Task<void> MockInput::AwaitForSwipeWithDirection(Direction awaitedDirection, CancellationToken cancellationToken) {
    if (_realAwaitForSwipeWithDirection)
        return InputHandler::AwaitForSwipeWithDirection(awaitedDirection, cancellationToken);
    return Done();
}

Task<void> MockInput::AwaitForPointerUp() { return Done(); }

Task<void> MockInput::AwaitForUnHold(CancellationToken cancellationToken) {
    if (_infinityAwaitForUnHold) return LongHold(cancellationToken);
    return Done();
}

// The event is left unnamed and never subscribed to, so the wait ends without it being raised.
Task<void> MockInput::AwaitForAction(System::Event<void()>&) { return Done(); }

} // namespace Game::Scripts::UI

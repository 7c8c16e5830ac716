/*
 * Thin waits over the platform's awaitables, where cancellation either ends a delay early or is
 * itself the thing waited for.
 */
#include "Framework/Utils/CancellationUtils.h"

#include "Platform/Tasks/Awaitables.h"

namespace Tolvix::Framework::Utils {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

Task<void> CancellationUtils::Await(float seconds) { co_await Platform::Tasks::Delay(seconds); }

Task<void> CancellationUtils::Await(float seconds, CancellationToken cancellationToken) {
    co_await Platform::Tasks::Delay(seconds, Platform::TimeBase::Game, cancellationToken);
}

Task<void> CancellationUtils::WaitForCancel(CancellationToken cancellationToken) {
    // The token is only polled here, not handed to the wait, so cancelling it ends the wait
    // normally instead of throwing.
    auto cancelled = [cancellationToken] { return cancellationToken.IsCancellationRequested(); };
    co_await Platform::Tasks::WaitUntil(cancelled);
}

} // namespace Tolvix::Framework::Utils

#pragma once
// Waits on game time that a token can end.
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Tolvix::Framework::Utils {

class CancellationUtils {
public:
    // `seconds` of game time; it cannot be cancelled.
    static Platform::Tasks::Task<void> Await(float seconds);
    // The same; cancelling the token ends the wait with OperationCanceledException.
    static Platform::Tasks::Task<void> Await(float seconds, Platform::Tasks::CancellationToken cancellationToken);
    // Completes normally once the token is cancelled; never before.
    static Platform::Tasks::Task<void> WaitForCancel(Platform::Tasks::CancellationToken cancellationToken);
};

} // namespace Tolvix::Framework::Utils

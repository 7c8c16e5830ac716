/*
 * Polls a condition, with a delay between tests.
 */
#include "Framework/Utils/TaskUtil.h"

#include "Platform/Tasks/Awaitables.h"

namespace Tolvix::Framework::Utils {

using Platform::Tasks::Task;

Task<void> TaskUtil::WaitUntil(std::function<bool()> predicate, float pollingDelay) {
    // The test comes before the delay, so a condition that holds already costs no wait; a later
    // change is noticed up to `pollingDelay` late.
    while (!predicate())
        co_await Platform::Tasks::Delay(pollingDelay);
}

Task<void> TaskUtil::WaitWhile(std::function<bool()> predicate, float pollingDelay) {
    while (predicate())
        co_await Platform::Tasks::Delay(pollingDelay);
}

} // namespace Tolvix::Framework::Utils

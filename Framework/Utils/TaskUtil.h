#pragma once
#include <functional>

#include "Platform/Tasks/Task.h"

namespace Tolvix::Framework::Utils {

class TaskUtil {
public:
    // Tests `predicate` within the call, then every `pollingDelay` seconds of game time, until it holds.
    static Platform::Tasks::Task<void> WaitUntil(std::function<bool()> predicate, float pollingDelay = 0.1f);
    // The same until it no longer holds.
    static Platform::Tasks::Task<void> WaitWhile(std::function<bool()> predicate, float pollingDelay = 0.1f);
};

} // namespace Tolvix::Framework::Utils

#pragma once
#include "Platform/Tasks/Awaitables.h"

namespace Utils {

// A value at hand as an already completed task; awaiting it continues at once.
struct TaskResultExtensions {
    template <class T>
    static auto AsTaskResult(T&& value) {
        return Platform::Tasks::AsTaskResult(std::forward<T>(value));
    }
};

} // namespace Utils

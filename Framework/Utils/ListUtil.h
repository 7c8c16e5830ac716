#pragma once
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Core/Random.h"

namespace Tolvix::Framework::Utils {

struct ListUtil {
    // An element at an index drawn uniformly with the engine's random generator; an empty list fails with
    // IndexOutOfRangeException.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) throw System::IndexOutOfRangeException();
        return list[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(list.size())))];
    }
};

} // namespace Tolvix::Framework::Utils

#pragma once

namespace ZuzezCore {

struct Extension {
    // Keeps a value computed inside an expression: stores it into `cached` and returns it.
    template <class T>
    static const T& Cache(const T& origin, T& cached) {
        cached = origin;
        return cached;
    }
};

} // namespace ZuzezCore

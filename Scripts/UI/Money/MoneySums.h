#pragma once
// Coin sums from the server are 32-bit; adding or taking them never overflows, it stops at the ends.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace UI::Money {

constexpr std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return Saturate(static_cast<std::int64_t>(a) + b);
}
constexpr std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
    return Saturate(static_cast<std::int64_t>(a) - b);
}

} // namespace UI::Money

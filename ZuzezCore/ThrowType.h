/*
 * Names the three ways a card is thrown, in one byte.
 */
#pragma once
#include <cstdint>

namespace ZuzezCore {

enum class ThrowType : std::uint8_t {
    Attack = 0,
    Defend = 1,
    Translate = 2,
};

} // namespace ZuzezCore

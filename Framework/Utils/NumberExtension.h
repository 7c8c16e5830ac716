#pragma once
#include "Platform/Core/Random.h"

namespace Tolvix::Framework::Utils {

struct NumberExtension {
    // `value` when the engine's random value in [0, 1] is above one half, else its negation.
    static int PositiveOrNegative(int value) { return Platform::Random::Value() > 0.5f ? value : -value; }
    static float PositiveOrNegative(float value) { return Platform::Random::Value() > 0.5f ? value : -value; }
};

} // namespace Tolvix::Framework::Utils

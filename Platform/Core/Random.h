#pragma once
// The engine's pseudo-random generator for gameplay choices (not for secrets): one per process, seeded from
// the clock at start, reseeded by tests for repeatable draws. Main thread only.
#include <cstdint>

#include "Platform/Scene/Vectors.h"

namespace Platform {

class Random {
public:
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform inside the circle of radius 1 around the origin.
    static Vector2 InsideUnitCircle();
    static void InitState(std::uint32_t seed);
};

} // namespace Platform

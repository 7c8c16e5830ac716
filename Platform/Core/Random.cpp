/*
 * Draws every number from one Mersenne Twister, built and seeded from the clock at its first use,
 * so InitState makes all draws after it repeatable.
 */
#include "Platform/Core/Random.h"

#include <chrono>
#include <random>

namespace Platform {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
} // namespace

float Random::Value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both of its ends, hence the minus one: Range(3, 5) draws 3 or 4.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
    // Points of the square outside the circle are thrown away, which keeps the rest evenly spread;
    // about 79 in 100 pass.
    while (true) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

} // namespace Platform

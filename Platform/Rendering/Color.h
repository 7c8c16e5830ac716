/*
 * Holds colours as floats for arithmetic and converts them to and from 8-bit channels. The
 * arithmetic does not clamp, so results may leave 0..1 until ToByte brings them back into range.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, channels 0..1.
#include <algorithm>
#include <cstdint>

namespace Platform::Rendering {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // t is not limited: 0 gives x, 1 gives y, and values outside that range extrapolate.
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Multiplies channel by channel, alpha included, so white leaves the other colour unchanged.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128. Bytes from FromRgba8 come
    // back unchanged.
    static std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
};

// One 8-bit RGBA pixel, as read back from a surface.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

} // namespace Platform::Rendering

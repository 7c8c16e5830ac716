#include "Scripts/UI/Art/UiArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "Platform/Rendering/Texture.h"

namespace UI::Art {

namespace {

using Platform::Rendering::Pixel;
using Platform::Rendering::Texture;

Pixel ToPixel(Color c, float coverage) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a * coverage)};
}

// Signed distance from a point to a rounded rectangle of half size (hw, hh) centred at the origin.
float RoundedDistance(float x, float y, float hw, float hh, float r) {
    float qx = std::abs(x) - (hw - r), qy = std::abs(y) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

Color Over(Color top, Color below) {
    float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

} // namespace

std::shared_ptr<Platform::Rendering::Sprite> Glow(int side, Color centre) {
    side = std::max(side, 2);
    auto texture = Texture::Create(side, side);
    float h = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(x + 0.5f - h, y + 0.5f - h) / h;
            float k = std::clamp(1 - d, 0.f, 1.f);
            texture->SetPixel(x, y, ToPixel(centre, k * k));
        }
    texture->Touch();
    return Platform::Rendering::Sprite::Whole(texture);
}

std::shared_ptr<Platform::Rendering::Sprite> Chest(int side) {
    static std::map<int, std::shared_ptr<Platform::Rendering::Sprite>> cache;
    if (auto it = cache.find(side); it != cache.end()) return it->second;
    side = std::max(side, 16);
    auto texture = Texture::Create(side, side);
    const float s = static_cast<float>(side);
    const Color wood = Color::FromRgba8(142, 84, 40), woodDark = Color::FromRgba8(96, 52, 22);
    const Color band = Color::FromRgba8(226, 178, 64), bandDark = Color::FromRgba8(168, 118, 30);
    const Color gold = Color::FromRgba8(255, 214, 70), goldLight = Color::FromRgba8(255, 240, 160);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float u = (x + 0.5f) / s, v = (y + 0.5f) / s; // v grows downwards
            Color c = Color::Clear();
            // Coins heaped above the rim: overlapping discs.
            for (int k = 0; k < 7; ++k) {
                float cx = 0.22f + 0.093f * k, cy = 0.40f - 0.07f * std::sin(k * 0.9f + 0.4f) - (k % 2) * 0.04f;
                float d = std::hypot((u - cx) / 1.0f, (v - cy) / 0.7f);
                if (d < 0.085f) {
                    float shade = 0.85f + 0.15f * (1 - d / 0.085f);
                    Color coin = d < 0.06f ? goldLight : gold;
                    c = Over(Color{coin.r * shade, coin.g * shade, coin.b * shade, 1}, c);
                }
            }
            // Body of the chest with rounded lower corners.
            if (u > 0.12f && u < 0.88f && v > 0.42f && v < 0.90f) {
                float t = (v - 0.42f) / 0.48f;
                Color body = Color::Lerp(wood, woodDark, t);
                if (std::fmod(v * 22.f, 1.f) < 0.08f) body = woodDark; // planks
                if (v < 0.50f || (u > 0.44f && u < 0.56f) || u < 0.17f || u > 0.83f)
                    body = Color::Lerp(band, bandDark, t);
                // A lock plate.
                if (std::hypot(u - 0.5f, v - 0.60f) < 0.05f) body = Color::FromRgba8(60, 40, 20);
                c = Over(body, c);
            }
            texture->SetPixel(x, y, ToPixel(c, 1));
        }
    texture->Touch();
    return cache[side] = Platform::Rendering::Sprite::Whole(texture);
}

namespace {

// Draws a picture from a colour-at-point function on a square of `side` pixels, 2x2 supersampled.
template <class Shade>
std::shared_ptr<Platform::Rendering::Sprite> Paint(int side, Shade shade) {
    side = std::max(side, 8);
    auto texture = Texture::Create(side, side);
    const float s = static_cast<float>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Color sum{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                float u = (x + 0.25f + 0.5f * (k % 2)) / s, v = (y + 0.25f + 0.5f * (k / 2)) / s;
                Color c = shade(u, v);
                sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
            }
            if (sum.a <= 0) continue;
            texture->SetPixel(x, y, ToPixel({sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4}, 1));
        }
    texture->Touch();
    return Platform::Rendering::Sprite::Whole(texture);
}

} // namespace

std::shared_ptr<Platform::Rendering::Sprite> Trophy(int side) {
    const Color gold = Color::FromRgba8(255, 204, 64), dark = Color::FromRgba8(196, 132, 24);
    return Paint(side, [&](float u, float v) {
        float x = u - 0.5f;
        Color c = Color::Clear();
        // The bowl: a half disc narrowing to the stem.
        if (v > 0.14f && v < 0.56f) {
            float half = 0.30f * std::sqrt(std::max(0.f, 1 - std::pow((v - 0.14f) / 0.42f, 2.f)));
            if (std::abs(x) < half) c = Color::Lerp(gold, dark, std::clamp(x / half * 0.5f + 0.5f, 0.f, 1.f) * 0.7f);
        }
        // Handles: rings on both sides.
        float ring = std::abs(std::hypot(std::abs(x) - 0.30f, v - 0.28f) - 0.09f);
        if (ring < 0.025f && std::abs(x) > 0.28f) c = dark;
        // Stem and foot.
        if (v >= 0.56f && v < 0.74f && std::abs(x) < 0.045f) c = dark;
        if (v >= 0.74f && v < 0.80f && std::abs(x) < 0.16f) c = gold;
        if (v >= 0.80f && v < 0.90f && std::abs(x) < 0.22f) c = dark;
        // A shine on the bowl.
        if (c.a > 0 && std::hypot(x + 0.12f, v - 0.26f) < 0.05f) c = Color::FromRgba8(255, 244, 190);
        return c;
    });
}

std::shared_ptr<Platform::Rendering::Sprite> Gear(int side, Color fill) {
    return Paint(side, [&](float u, float v) {
        float x = u - 0.5f, y = v - 0.5f;
        float r = std::hypot(x, y), angle = std::atan2(y, x);
        // Eight teeth with slanted flanks around a ring, a hole in the middle.
        float phase = std::fmod(angle / 0.7854f + 8.5f, 1.f); // 0..1 across one tooth and one gap
        float tooth = std::clamp((0.34f - std::abs(phase - 0.5f)) * 6.f, 0.f, 1.f);
        float outer = 0.34f + 0.12f * tooth;
        if (r > outer || r < 0.14f) return Color::Clear();
        // A lighter face, a darker rim: reads as metal at small sizes.
        return r < 0.30f && r > 0.18f ? fill : Color::Lerp(fill, Color::Black(), 0.18f);
    });
}

std::shared_ptr<Platform::Rendering::Sprite> Camera(int side, Color fill) {
    return Paint(side, [&](float u, float v) {
        // A rounded body with the viewfinder's hump on top; the lens a ring with a glass in it.
        float x = u - 0.5f;
        float lens = std::hypot(x, v - 0.57f);
        if (lens < 0.09f) return fill;
        if (lens < 0.15f) return Color::Clear();
        bool body = RoundedDistance(x, v - 0.57f, 0.40f, 0.25f, 0.08f) < 0;
        bool hump = RoundedDistance(x, v - 0.30f, 0.14f, 0.07f, 0.03f) < 0;
        return body || hump ? fill : Color::Clear();
    });
}

std::shared_ptr<Platform::Rendering::Sprite> BrokenLink(int side) {
    const Color steel = Color::FromRgba8(214, 222, 236), red = Color::FromRgba8(232, 86, 72);
    return Paint(side, [&](float u, float v) {
        // Two rounded links at an angle, apart, with sparks between them.
        auto link = [](float u, float v, float cx, float cy) {
            float dx = u - cx, dy = v - cy;
            float ax = (dx + dy) * 0.7071f, ay = (dy - dx) * 0.7071f;
            float d = RoundedDistance(ax, ay, 0.20f, 0.10f, 0.10f);
            return std::abs(d) < 0.035f;
        };
        if (link(u, v, 0.30f, 0.70f) || link(u, v, 0.70f, 0.30f)) return steel;
        float sparks = std::hypot(u - 0.5f, v - 0.5f);
        float angle = std::atan2(v - 0.5f, u - 0.5f);
        if (sparks > 0.04f && sparks < 0.13f && std::fmod(angle + 6.2832f, 1.0472f) < 0.18f) return red;
        return Color::Clear();
    });
}

std::shared_ptr<Platform::Rendering::Sprite> Star(int side, Color fill) {
    const Color rim = Color::Lerp(fill, Color::Black(), 0.3f);
    // The ten corners, the first point straight up; a point is inside by the even-odd rule.
    std::array<std::pair<float, float>, 10> corners;
    for (int i = 0; i < 10; ++i) {
        float angle = 1.5708f + i * 0.6283f, r = i % 2 ? 0.19f : 0.47f;
        corners[static_cast<std::size_t>(i)] = {0.5f + r * std::cos(angle), 0.53f - r * std::sin(angle)};
    }
    auto inside = [&corners](float u, float v) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            auto [xi, yi] = corners[i];
            auto [xj, yj] = corners[j];
            if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    return Paint(side, [&](float u, float v) {
        if (!inside(u, v)) return Color::Clear();
        // A darker rim: the shape shrunk a little around its centre still holds the point.
        float su = 0.5f + (u - 0.5f) * 1.09f, sv = 0.53f + (v - 0.53f) * 1.09f;
        return inside(su, sv) ? fill : rim;
    });
}

} // namespace UI::Art

#include "Scripts/UI/Art/UiArt.h"

#include <algorithm>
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

std::shared_ptr<Platform::Rendering::Sprite> RoundedRect(int width, int height, int radius, Color top, Color bottom,
                                                         Color outline, int border) {
    using Key = std::tuple<int, int, int, int, int>;
    static std::map<Key, std::shared_ptr<Platform::Rendering::Sprite>> cache;
    auto packed = [](Color c) {
        return (Color::ToByte(c.r) << 24) | (Color::ToByte(c.g) << 16) | (Color::ToByte(c.b) << 8) | Color::ToByte(c.a);
    };
    Key key{width * 4096 + height, radius * 256 + border, static_cast<int>(packed(top)),
            static_cast<int>(packed(bottom)), static_cast<int>(packed(outline))};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    width = std::max(width, 1), height = std::max(height, 1);
    auto texture = Texture::Create(width, height);
    float hw = width * 0.5f, hh = height * 0.5f;
    float r = std::clamp(static_cast<float>(radius), 0.f, std::min(hw, hh));
    for (int y = 0; y < height; ++y) {
        Color fill = Color::Lerp(top, bottom, height > 1 ? static_cast<float>(y) / (height - 1) : 0.f);
        for (int x = 0; x < width; ++x) {
            float d = RoundedDistance(x + 0.5f - hw, y + 0.5f - hh, hw, hh, r);
            float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            if (coverage <= 0) continue;
            Color c = fill;
            if (border > 0) {
                float ring = std::clamp(0.5f - (-d - border), 0.f, 1.f); // 1 inside the outline band
                c = Color::Lerp(fill, outline, ring * outline.a);
                c.a = std::max(fill.a, ring * outline.a);
            }
            texture->SetPixel(x, y, ToPixel(c, coverage));
        }
    }
    texture->Touch();
    return cache[key] = Platform::Rendering::Sprite::Whole(texture);
}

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

} // namespace UI::Art

/*
 * Paints the table's pictures in code and hands them out as shared sprites. Each public function
 * keeps its result in a local static, so the first call does the painting and later calls return
 * the same object. Most painters run inside Make, which creates the texture, lets the painter fill
 * it and wraps it in a sprite. Shapes come from a signed distance turned into coverage, from
 * sampled polygons or from circles, and are blended in order, so later shapes lie over earlier
 * ones. Texture y grows downwards.
 */
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Paint.h"
#include "Platform/Rendering/Texture.h"

namespace Gameplay::TablePictures {

namespace {

using Platform::Rendering::Color;
using Platform::Rendering::Sprite;
using Platform::Rendering::Texture;

using Platform::Rendering::Paint::Blend;

// Signed distance from a point to a rounded rectangle (negative inside); x, y from the top-left.
float RoundedRectDistance(float px, float py, float x0, float y0, float w, float h, float r) {
    // The corner centre nearest to the point, for points in a corner region. The radius must be at
    // most half of each side, or the clamp's bounds cross.
    float cx = std::clamp(px, x0 + r, x0 + w - r);
    float cy = std::clamp(py, y0 + r, y0 + h - r);
    // Distance to the nearest edge, negative once the point is outside. It is the answer wherever
    // the nearest border is straight; only the four corner squares need the arc. With a corner at
    // (14, 14) and radius 10, that corner point itself is hypot(10, 10) - 10, about 4.1 outside.
    float inside = std::min({px - x0, x0 + w - px, py - y0, y0 + h - py});
    if (px >= x0 + r && px <= x0 + w - r) return -inside;
    if (py >= y0 + r && py <= y0 + h - r) return -inside;
    return std::hypot(px - cx, py - cy) - r;
}

// Fills by a coverage function of the signed distance.
template <class Coverage>
void Shade(Texture& t, Coverage coverage) {
    // Samples at pixel centres, hence the added halves. The coverage function also sets the colour
    // through its last argument, so one call can vary both.
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            Color c;
            float k = coverage(x + 0.5f, y + 0.5f, c);
            Blend(t, x, y, c, k);
        }
}

// Even-odd test: each edge crossed by a ray to the right flips the answer. The first condition
// also keeps the division valid, as it fails for horizontal edges, and its one-sided comparison
// counts a shared vertex once. An empty polygon is outside everywhere.
bool InsidePolygon(const std::vector<std::array<float, 2>>& poly, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        auto [xi, yi] = poly[i];
        auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Four-by-four samples per pixel.
void FillPolygon(Texture& t, const std::vector<std::array<float, 2>>& poly, Color c) {
    // Only the polygon's bounding box is visited, cut to the texture, so points may lie beyond its
    // edges.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto [x, y] : poly) {
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
    for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(t.Height() - 1, static_cast<int>(maxY)); ++y)
        for (int x = std::max(0, static_cast<int>(minX)); x <= std::min(t.Width() - 1, static_cast<int>(maxX)); ++x) {
            // Coverage is the share of the 16 samples inside: a pixel with 8 hits is blended at
            // 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += InsidePolygon(poly, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            Blend(t, x, y, c, hits / 16.f);
        }
}

using Platform::Rendering::Paint::FillCircle;

// The painter runs to its end before Touch and before the sprite is made, so a captured reference
// need only live through this call.
SpritePtr Make(int w, int h, const std::function<void(Texture&)>& paint) {
    auto t = Texture::Create(w, h);
    paint(*t);
    t->Touch();
    return Sprite::Whole(t);
}

} // namespace

const SpritePtr& CardShadow() {
    static const SpritePtr s = Make(120, 160, [](Texture& t) {
        Shade(t, [](float x, float y, Color& c) {
            c = {0, 0, 0, 0.55f};
            // The middle lies under the card itself (on a hand card and under the deck alike): left clear,
            // the renderer passes over it instead of blending half a card of shade nobody sees.
            if (x > 21 && x < 89 && y > 22 && y < 126) return 0.f;
            float d = RoundedRectDistance(x, y, 14, 14, 92, 132, 10);
            // Full from 6 pixels inside the outline, gone 8 pixels outside it and half at 1 pixel
            // outside. The 14-pixel margin leaves room for the whole fade, so the texture's edge
            // doesn't cut it.
            return 1.f - std::clamp((d + 6) / 14.f, 0.f, 1.f);
        });
    });
    return s;
}

const SpritePtr& CardGlow() {
    static const SpritePtr s = Make(130, 170, [](Texture& t) {
        Shade(t, [](float x, float y, Color& c) {
            c = {1.f, 0.85f, 0.25f, 1};
            float d = RoundedRectDistance(x, y, 15, 15, 100, 140, 12);
            // A solid rim 3 pixels wide inside the outline, then a falloff that reaches zero 14
            // pixels out, within the 15-pixel margin. Halfway, at 7 pixels, the power leaves about
            // 0.33 instead of 0.5.
            if (d < -3) return 0.f;
            if (d < 0) return 1.f;
            return std::pow(1.f - std::clamp(d / 14.f, 0.f, 1.f), 1.6f);
        });
    });
    return s;
}

const SpritePtr& SlotOutline() {
    static const SpritePtr s = Make(150, 210, [](Texture& t) {
        Shade(t, [](float x, float y, Color& c) {
            float d = RoundedRectDistance(x, y, 4, 4, 142, 202, 14);
            // Only the rim: a clear middle costs the renderer nothing, six slots on every frame.
            c = {1, 1, 1, 0};
            if (d < -3) return 0.f;
            // A dashed rim: the perimeter walked by angle around the centre.
            float a = std::atan2(y - 105, x - 75);
            // The angle scales to -24..24 and the 48 lifts it to 24..72, as fmod of a negative
            // number would be negative. A period of 2 gives 24 dashes around the rim, each filling
            // 60 percent of its period; the gaps stay faintly visible at 0.12.
            bool dash = std::fmod(a * 24 / 3.14159265f + 48, 2.f) < 1.2f;
            c = {1, 1, 1, dash ? 0.45f : 0.12f};
            // Full for d from -3 to 0, then fading to nothing one pixel outside.
            return 1.f - std::clamp(std::abs(d + 1.5f) - 1.5f, 0.f, 1.f);
        });
    });
    return s;
}

const SpritePtr& Crown() {
    static const SpritePtr s = Make(128, 96, [](Texture& t) {
        Color gold{1.f, 0.78f, 0.16f, 1}, dark{0.62f, 0.40f, 0.05f, 1};
        std::vector<std::array<float, 2>> body{{14, 84}, {8, 24}, {38, 52}, {64, 14}, {90, 52}, {120, 24}, {114, 84}};
        std::vector<std::array<float, 2>> rim{{12, 74}, {116, 74}, {116, 90}, {12, 90}};
        // The same body 3 pixels lower, painted dark first, shows as an edge beneath the gold one.
        auto shifted = body;
        for (auto& p : shifted)
            p[1] += 3;
        FillPolygon(t, shifted, dark);
        FillPolygon(t, body, gold);
        FillPolygon(t, rim, dark);
        FillPolygon(t, {{14, 74}, {114, 74}, {114, 86}, {14, 86}}, {1.f, 0.86f, 0.30f, 1});
        // Balls over the three points of the body, such as (8, 22) on the tip at (8, 24).
        for (auto [cx, cy] : std::array<std::array<float, 2>, 3>{{{8, 22}, {64, 11}, {120, 22}}})
            FillCircle(t, cx, cy, 7, gold);
        FillCircle(t, 64, 62, 7, {0.85f, 0.10f, 0.15f, 1});
        FillCircle(t, 36, 66, 5, {0.15f, 0.45f, 0.85f, 1});
        FillCircle(t, 92, 66, 5, {0.15f, 0.45f, 0.85f, 1});
    });
    return s;
}

const SpritePtr& Bubble() {
    static const SpritePtr s =
        Platform::Rendering::Paint::RoundedPanel(30, Color::White(), {0.72f, 0.75f, 0.80f, 1}, 3);
    return s;
}

const SpritePtr& BubbleTail() {
    static const SpritePtr s = Make(40, 32, [](Texture& t) {
        // The smaller white triangle over the grey one leaves a rim on the slanted sides only.
        // Both start at the top row, so no grey line crosses the place where the tail meets the
        // panel.
        FillPolygon(t, {{0, 0}, {28, 0}, {4, 30}}, {0.75f, 0.78f, 0.82f, 1});
        FillPolygon(t, {{3, 0}, {25, 0}, {6, 24}}, Color::White());
    });
    return s;
}

const SpritePtr& Suit(ZuzezCore::Suit suit) {
    // The symbols stand in the numeric order of the suit values, since the value is used directly
    // as the index.
    static const std::array<SpritePtr, 4> suits = [] {
        std::array<SpritePtr, 4> out;
        const char* symbols[4] = {"♣", "♦", "♥", "♠"};
        for (int i = 0; i < 4; ++i) {
            auto raster = Platform::Rendering::Fonts::Rasterize(symbols[i], 96, Platform::Rendering::FontStyle::Normal);
            // If the fonts yield no picture for a symbol, a white disc takes its place, so no
            // entry is null for that reason.
            out[i] = raster ? Sprite::Whole(raster)
                            : Make(64, 64, [](Texture& t) { FillCircle(t, 32, 32, 28, Color::White()); });
        }
        return out;
    }();
    auto index = static_cast<std::size_t>(suit);
    // A value beyond the four suits gets the first picture instead of reading past the array.
    return suits[index < suits.size() ? index : 0];
}

const SpritePtr& AvatarPlaceholder() {
    static const SpritePtr s = Make(128, 128, [](Texture& t) {
        FillCircle(t, 64, 64, 63, {0.30f, 0.36f, 0.42f, 1});
        FillCircle(t, 64, 50, 24, {0.78f, 0.82f, 0.86f, 1});
        // Shoulders, clipped by the circle below.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                float inCircle = 63 - std::hypot(x + 0.5f - 64, y + 0.5f - 64) + 0.5f;
                // The shoulders are an ellipse around (64, 122) with half-axes 44 and 40. Its top
                // is at y 82, 8 pixels below the head, which ends at 74.
                float dx = (x + 0.5f - 64) / 44, dy = (y + 0.5f - 122) / 40;
                float inBody = (1 - (dx * dx + dy * dy)) * 20;
                // The smaller of the two coverages is the overlap of circle and body, so the
                // shoulders end with the disc's soft edge.
                Blend(t, x, y, {0.78f, 0.82f, 0.86f, 1}, std::min(inCircle, inBody));
            }
    });
    return s;
}

const SpritePtr& Ring() {
    static const SpritePtr s =
        Make(128, 128, [](Texture& t) { Platform::Rendering::Paint::StrokeCircle(t, 64, 64, 63, 9, Color::White()); });
    return s;
}

const SpritePtr& Felt() {
    static const SpritePtr s = Make(960, 540, [](Texture& t) {
        // A fixed seed gives the same cloth on every run. The noise advances once per pixel, so
        // changing the loop order or the texture size changes the grain.
        std::uint32_t seed = 12345;
        auto noise = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // Takes bits 8 to 23, because the lowest bits of such a generator repeat after very
            // few steps.
            return ((seed >> 8) & 0xFFFF) / 65535.f;
        };
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) {
                float dx = (x - 480) / 520.f, dy = (y - 270) / 330.f;
                // 1 at the middle and about 0.16 in the corners, which takes the green from 0.46
                // down to about 0.24 before weave and light.
                float vignette = std::clamp(1.f - 0.55f * (dx * dx + dy * dy), 0.f, 1.f);
                float weave = ((x + y) % 4 == 0 ? 0.025f : 0.f) + (noise() - 0.5f) * 0.04f;
                float r = 0.03f + 0.10f * vignette + weave, g = 0.20f + 0.26f * vignette + weave,
                      b = 0.10f + 0.12f * vignette + weave;
                // A soft lighter oval where the bout is fought, a little above the middle; part of the cloth,
                // so the table costs one opaque picture.
                float ox = (x + 0.5f - 480) / 325.f, oy = (y + 0.5f - 250) / 95.f;
                // Scaled by the oval's half-height, so a unit is one pixel at its top and bottom,
                // but about 3.4 pixels (325 / 95) at its left and right ends, where the fade is
                // wider.
                float edge = (1.f - std::sqrt(ox * ox + oy * oy)) * 95.f; // about pixels inside the rim
                float light = 0.05f * std::clamp(edge + 0.5f, 0.f, 1.f);
                r += (1 - r) * light, g += (1 - g) * light, b += (1 - b) * light;
                t.SetPixel(x, y, {Color::ToByte(r), Color::ToByte(g), Color::ToByte(b), 255});
            }
    });
    return s;
}

const SpritePtr& Panel() {
    static const SpritePtr s = Platform::Rendering::Paint::RoundedPanel(22, Color::White());
    return s;
}

const SpritePtr& Disc() {
    static const SpritePtr s = Make(96, 96, [](Texture& t) { FillCircle(t, 48, 48, 47, Color::White()); });
    return s;
}

const std::vector<SpritePtr>& Emojis() {
    static const std::vector<SpritePtr> faces = [] {
        namespace P = Platform::Rendering::Paint;
        std::vector<SpritePtr> out;
        struct Look {
            Color face;
            int mouth; // 0 smile, 1 laugh, 2 sad, 3 flat, 4 open
            bool wink, angry;
        };
        // The order matters outside too: the bubble view receives this list as it stands, and the
        // chat's emoji button shows the first face.
        const Look looks[] = {{{1.f, 0.82f, 0.20f, 1}, 0, false, false},  {{1.f, 0.82f, 0.20f, 1}, 1, false, false},
                              {{1.f, 0.82f, 0.20f, 1}, 0, true, false},   {{0.55f, 0.70f, 0.95f, 1}, 2, false, false},
                              {{0.95f, 0.35f, 0.25f, 1}, 3, false, true}, {{1.f, 0.82f, 0.20f, 1}, 4, false, false}};
        for (const auto& look : looks) {
            auto t = Platform::Rendering::Texture::Create(96, 96);
            P::FillCircle(*t, 48, 48, 44, {0, 0, 0, 0.25f});
            P::FillCircle(*t, 48, 46, 42, look.face);
            Color ink{0.25f, 0.15f, 0.05f, 1};
            P::FillCircle(*t, 34, 38, 6, ink);
            if (look.wink)
                P::FillRect(*t, 56, 37, 14, 4, ink);
            else
                P::FillCircle(*t, 62, 38, 6, ink);
            if (look.angry) {
                // Two brows of overlapping dots that drop towards the nose: the left runs from
                // (26, 24) to (37, 29.5), the right mirrors it.
                for (int i = 0; i < 12; ++i) {
                    P::FillCircle(*t, 26.f + i, 24.f + i * 0.5f, 2, ink);
                    P::FillCircle(*t, 70.f - i, 24.f + i * 0.5f, 2, ink);
                }
            }
            // Dots or bars from x 30 to 66, with k going from -1 to 1. The term 1 - k * k is 0 at
            // the ends and 1 in the middle, so a smile dips from y 60 to 68, a sad mouth rises
            // from 70 to 62 and a laugh's bars grow from 4 to 18 high.
            for (int i = 0; i <= 24; ++i) {
                float x = 30 + i * 1.5f, k = (x - 48) / 18;
                switch (look.mouth) {
                case 0:
                    P::FillCircle(*t, x, 60 + 8 * (1 - k * k), 2.5f, ink);
                    break;
                case 1:
                    P::FillRect(*t, x, 58, 1.6f, 4 + 14 * (1 - k * k), ink);
                    break;
                case 2:
                    P::FillCircle(*t, x, 70 - 8 * (1 - k * k), 2.5f, ink);
                    break;
                case 3:
                    P::FillCircle(*t, x, 66, 2.5f, ink);
                    break;
                default:
                    break;
                }
            }
            // The open mouth is one disc, so the loop above draws nothing for it.
            if (look.mouth == 4) P::FillCircle(*t, 48, 66, 9, ink);
            t->Touch();
            out.push_back(Platform::Rendering::Sprite::Whole(t));
        }
        return out;
    }();
    return faces;
}

} // namespace Gameplay::TablePictures

/*
 * Draws card pictures pixel by pixel into textures and keeps them for reuse. Face and Back follow
 * the same path: check the size, build a text key, return the cached texture if there is one,
 * otherwise paint and store it. Callers with the same key share one texture, so a change made to
 * it shows wherever it is used.
 */
#include "Platform/Rendering/CardPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <fmt/format.h>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Paint.h"

namespace Platform::Rendering {

namespace {

using Paint::Blend;
using Paint::FillRoundedRect;

void BlitText(Texture& t, std::string_view text, int size, Color ink, float cx, float cy, bool upsideDown) {
    Paint::BlitText(t, text, size, ink, cx, cy, upsideDown, FontStyle::Bold);
}

struct CardPictures {
    std::map<std::string, std::shared_ptr<Texture>> cache;
};
// The cache belongs to the running engine, or to a shared instance when none runs, so it is looked
// up on each call.
std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    return Engine::CurrentServiceOrShared<CardPictures>().cache;
}

void CheckSize(int width, int height) {
    if (width < 16 || height < 16 || width > 2048 || height > 2048)
        throw System::ArgumentOutOfRangeException("A card picture is 16 to 2048 pixels on each side.");
}

} // namespace

std::shared_ptr<Texture> CardPainter::Face(std::string_view rank, std::string_view suit, Color ink, int width,
                                           int height) {
    CheckSize(width, height);
    // The leading F keeps faces apart from the B keys of backs in the same map. Ink enters as
    // bytes, so colours that round to the same bytes share a picture.
    std::string key = fmt::format("F{0}|{1}|{2},{3},{4}|{5}x{6}", rank, suit, Color::ToByte(ink.r),
                                  Color::ToByte(ink.g), Color::ToByte(ink.b), width, height);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto t = Texture::Create(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height), r = w * 0.08f;
    FillRoundedRect(*t, 0, 0, w, h, r, Color::FromRgba8(150, 150, 160));
    // Insetting by 2 pixels and shortening the radius by 2 leaves a grey border of even width
    // around the corners too.
    FillRoundedRect(*t, 2, 2, w - 4, h - 4, r - 2, Color::White());
    // Small cards keep a legible size: at width 40 the product is 6.8, so 8 is used.
    int corner = std::max(8, static_cast<int>(w * 0.17f));
    // Rank above suit in the upper-left corner, the same turned over in the lower-right.
    BlitText(*t, rank, corner, ink, w * 0.16f, h * 0.10f, false);
    BlitText(*t, suit, corner, ink, w * 0.16f, h * 0.21f, false);
    // These positions mirror the upper-left ones through the centre: 0.16 becomes 0.84, 0.10
    // becomes 0.90.
    BlitText(*t, rank, corner, ink, w * 0.84f, h * 0.90f, true);
    BlitText(*t, suit, corner, ink, w * 0.84f, h * 0.79f, true);
    BlitText(*t, suit, static_cast<int>(w * 0.48f), ink, w * 0.5f, h * 0.5f, false);
    cache[key] = t;
    return t;
}

std::shared_ptr<Texture> CardPainter::Back(int width, int height) {
    CheckSize(width, height);
    std::string key = fmt::format("B{0}x{1}", width, height);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto t = Texture::Create(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height), r = w * 0.08f;
    Color navy = Color::FromRgba8(22, 44, 110), light = Color::FromRgba8(70, 110, 200);
    FillRoundedRect(*t, 0, 0, w, h, r, Color::FromRgba8(150, 150, 160));
    FillRoundedRect(*t, 2, 2, w - 4, h - 4, r - 2, Color::White());
    float m = w * 0.07f;
    FillRoundedRect(*t, m, m, w - 2 * m, h - 2 * m, r * 0.6f, navy);
    // A diamond lattice inside the frame.
    float cell = w / 8;
    for (int y = static_cast<int>(m); y < static_cast<int>(h - m); ++y) {
        for (int x = static_cast<int>(m); x < static_cast<int>(w - m); ++x) {
            // u and v are positions within a cell along the two diagonals. Adding h keeps the
            // second sum positive; fmod would return a negative remainder otherwise and spoil the
            // distance below.
            float u = std::fmod(x + y + 0.5f, cell), v = std::fmod(x - y + h + 0.5f, cell);
            // Distance to the nearest lattice line of either direction. The blend amount is 1 at
            // distance 0.5 and falls to 0 at 1.5, which softens the edges.
            float line = std::min({u, cell - u, v, cell - v});
            Blend(*t, x, y, light, 1.5f - line);
        }
    }
    cache[key] = t;
    return t;
}

} // namespace Platform::Rendering

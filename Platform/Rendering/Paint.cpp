/*
 * Draws shapes, text and pictures into a texture's RGBA bytes, each over what is already there, so
 * later calls cover earlier ones. A filled shape is bounded by SpanOf and described by a function
 * giving its coverage at a pixel; FillConvex walks the rows and hands the bytes to BlendBytes.
 * Rings, text and copied pictures go pixel by pixel through Blend, which does its own bounds
 * check. RoundedPanel builds on the fills and keeps its sprites in a cache, so equal looks share
 * one sprite.
 */
#include "Platform/Rendering/Paint.h"

#include <SDL.h>

#include "Platform/Core/Engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <fmt/format.h>

#include "Common/System/Exception.h"
#include "Platform/Rendering/SdlFonts.h"
#include "Platform/Rendering/SdlTexture.h"

namespace Platform::Rendering::Paint {

namespace {

// `c` over the RGBA bytes at `p` at `coverage`; the pixels are the texture's own, so a shape marks the
// texture changed once rather than per pixel.
inline void BlendBytes(std::uint8_t* p, const Color& c, float coverage) {
    // There is no bounds check here: Blend tests the coordinates first, and FillConvex stays
    // inside a clamped span. Shape functions may return negative coverage outside their edge,
    // which ends here.
    if (coverage <= 0) return;
    float sa = c.a * std::min(coverage, 1.f);
    if (sa >= 1) { // opaque: the colour itself
        p[0] = Color::ToByte(c.r);
        p[1] = Color::ToByte(c.g);
        p[2] = Color::ToByte(c.b);
        p[3] = 255;
        return;
    }
    float da = p[3] / 255.f;
    // Straight alpha: the colours are weighted by their alphas and divided by the resulting one.
    // White at half coverage over opaque black gives sa 0.5, oa 1 and channels of 0.5; over a
    // fully transparent pixel the colour stays pure and only the alpha is 0.5.
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](float s, std::uint8_t dv) { return (s * sa + dv / 255.f * da * (1 - sa)) / oa; };
    p[0] = Color::ToByte(mix(c.r, p[0]));
    p[1] = Color::ToByte(mix(c.g, p[1]));
    p[2] = Color::ToByte(mix(c.b, p[2]));
    p[3] = Color::ToByte(oa);
}

std::uint8_t* PixelAt(Texture& t, int x, int y) {
    SDL_Surface* s = t.Internal().surface;
    // Rows are `pitch` bytes apart, which may be more than four times the width.
    return static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4;
}

// Pixel rows and columns a shape of this extent can touch, clamped to the texture.
struct Span {
    // x1 and y1 are exclusive. A shape wholly outside the texture gives an empty range, and the
    // loops over it do not run.
    int x0, y0, x1, y1;
};
Span SpanOf(const Texture& t, float x, float y, float w, float h) {
    // Rounded outwards so that partly covered pixels are included: x 2.3 and width 4 end at 6.3,
    // giving columns 2 to 6.
    return {std::max(0, static_cast<int>(std::floor(x))), std::max(0, static_cast<int>(std::floor(y))),
            std::min(t.Width(), static_cast<int>(std::ceil(x + w))),
            std::min(t.Height(), static_cast<int>(std::ceil(y + h)))};
}

// Blends a convex shape given by its coverage at pixel centres: along each row the coverage is worked out
// from both ends inwards only until it is full, and the run between is blended at full coverage.
template <class Coverage>
void FillConvex(Texture& t, const Span& s, const Color& c, Coverage&& coverage) {
    for (int y = s.y0; y < s.y1; ++y) {
        std::uint8_t* row = PixelAt(t, 0, y);
        int left = s.x0, right = s.x1;
        // Each pixel must be blended once, or translucent edges would come out too strong. So
        // `left` steps past the first full pixel before the loop ends, and the scan from the right
        // stops at `left`. A row with no full pixel is finished by this loop alone.
        for (; left < right; ++left) {
            float k = coverage(left, y);
            BlendBytes(row + left * 4, c, k);
            if (k >= 1) {
                ++left;
                break;
            }
        }
        for (; right > left; --right) {
            float k = coverage(right - 1, y);
            BlendBytes(row + (right - 1) * 4, c, k);
            if (k >= 1) {
                --right;
                break;
            }
        }
        // Coverage is not asked for here, which holds only for shapes whose full pixels form one
        // unbroken run in a row; a ring would have its hole filled.
        for (int x = left; x < right; ++x)
            BlendBytes(row + x * 4, c, 1);
    }
    t.Touch();
}

} // namespace

void Blend(Texture& t, int x, int y, Color c, float coverage) {
    if (coverage <= 0 || x < 0 || y < 0 || x >= t.Width() || y >= t.Height()) return;
    BlendBytes(PixelAt(t, x, y), c, coverage);
    t.Touch();
}

void FillRect(Texture& t, float x0, float y0, float w, float h, Color c) {
    Span s = SpanOf(t, x0, y0, w, h);
    FillConvex(t, s, c, [&](int x, int y) {
        // Coverage is the overlap of the pixel square with the rectangle, height times width. With
        // x0 2.3 and w 4, column 2 gets 0.7, columns 3 to 5 get 1 and column 6 gets 0.3.
        float cy = std::min(y + 1.f, y0 + h) - std::max(static_cast<float>(y), y0);
        float cx = std::min(x + 1.f, x0 + w) - std::max(static_cast<float>(x), x0);
        return std::clamp(cx, 0.f, 1.f) * std::clamp(cy, 0.f, 1.f);
    });
}

void FillRoundedRect(Texture& t, float x0, float y0, float w, float h, float radius, Color c) {
    // At most half the shorter side, so that the inner rectangle used below does not turn inside
    // out: radius 20 in a 30 by 10 shape becomes 5.
    radius = std::clamp(radius, 0.f, std::min(w, h) / 2);
    Span s = SpanOf(t, x0, y0, w, h);
    FillConvex(t, s, c, [&](int x, int y) {
        float px = x + 0.5f, py = y + 0.5f;
        // (cx, cy) is the nearest point of the rectangle inset by `radius`, so the distance to it
        // bends round the corners and runs straight along the sides. With radius 4 at the origin,
        // pixel (0, 0) is 4.95 away and gets nothing, while pixel (1, 1) is 3.54 away and gets
        // 0.96.
        float cx = std::clamp(px, x0 + radius, x0 + w - radius);
        float cy = std::clamp(py, y0 + radius, y0 + h - radius);
        float dist = std::hypot(px - cx, py - cy);
        float edge = std::min({px - x0, x0 + w - px, py - y0, y0 + h - py}) + 0.5f;
        return std::min(radius - dist + 0.5f, edge);
    });
}

void FillCircle(Texture& t, float cx, float cy, float radius, Color c) {
    // With the radius at half the side, the inset rectangle shrinks to the centre point.
    FillRoundedRect(t, cx - radius, cy - radius, 2 * radius, 2 * radius, radius, c);
}

void StrokeCircle(Texture& t, float cx, float cy, float radius, float thickness, Color c) {
    Span s = SpanOf(t, cx - radius, cy - radius, 2 * radius, 2 * radius);
    float inner = radius - thickness;
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            float dist = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The smaller of the outer and inner edge ramps. With radius 10 and thickness 2, a
            // distance of 9 is full, while 8 and 10 lie on the edges and get half.
            Blend(t, x, y, c, std::min(radius - dist + 0.5f, dist - inner + 0.5f));
        }
    }
}

void BlitText(Texture& t, std::string_view text, int size, Color ink, float cx, float cy, bool upsideDown,
              FontStyle style) {
    SDL_Surface* s = detail::RenderText(text, size, style, ink, 0);
    if (!s) return;
    int left = static_cast<int>(cx - s->w / 2.f), top = static_cast<int>(cy - s->h / 2.f);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Both axes are reversed, which is a half turn and not a mirror image: in a surface 5
            // wide, column 0 reads column 4.
            int sx = upsideDown ? s->w - 1 - x : x, sy = upsideDown ? s->h - 1 - y : y;
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + sy * s->pitch + sx * 4;
            Blend(t, left + x, top + y, Color::FromRgba8(p[0], p[1], p[2]), p[3] / 255.f);
        }
    }
    // The rendered surface belongs to this function, so any new way out after the null check must
    // free it too.
    SDL_FreeSurface(s);
}

void Blit(Texture& target, const Texture& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy) {
        for (int sx = 0; sx < source.Width(); ++sx) {
            Pixel p = source.GetPixel(sx, sy);
            if (p.a) Blend(target, x + sx, y + sy, Color::FromRgba8(p.r, p.g, p.b, p.a));
        }
    }
}

std::shared_ptr<Texture> CopyRegion(const Texture& source, int x, int y, int width, int height) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // The region is cut at the borders, so the copy can be smaller than asked: x -3 and width 10
    // give 7 columns. A width or height of zero or less leaves nothing and returns null.
    int x1 = std::min(source.Width(), width > 0 ? x + width : x),
        y1 = std::min(source.Height(), height > 0 ? y + height : y);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    auto copy = Texture::Create(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column)
            copy->SetPixel(column - x0, row - y0, source.GetPixel(column, row));
    return copy;
}

std::shared_ptr<Sprite> RoundedPanel(float radius, Color fill, Color outline, float outlineWidth) {
    // Written as negated ranges so that NaN is refused as well.
    if (!(radius >= 1 && radius <= 512) || !(outlineWidth >= 0 && outlineWidth < radius))
        throw System::ArgumentOutOfRangeException("A panel's radius is 1 to 512 pixels and its outline thinner.");
    // Everything that changes the picture must be in the key, or two looks would share one sprite.
    std::string key = fmt::format("{0}|{1},{2},{3},{4}|{5},{6},{7},{8}|{9}", radius, fill.r, fill.g, fill.b, fill.a,
                                  outline.r, outline.g, outline.b, outline.a, outlineWidth);
    struct Panels {
        std::map<std::string, std::shared_ptr<Sprite>> cache;
    };
    auto& cache = Engine::CurrentServiceOrShared<Panels>().cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Two radii and a stretchable middle of two pixels.
    int side = static_cast<int>(std::ceil(radius)) * 2 + 2;
    auto t = Texture::Create(side, side);
    float s = static_cast<float>(side);
    if (outlineWidth > 0 && outline.a > 0) {
        FillRoundedRect(*t, 0, 0, s, s, radius, outline);
        // The fill is blended over the full outline shape, inset on each side with its radius
        // reduced by the same amount, so the outline keeps its width round the corners.
        FillRoundedRect(*t, outlineWidth, outlineWidth, s - 2 * outlineWidth, s - 2 * outlineWidth,
                        radius - outlineWidth, fill);
    } else {
        FillRoundedRect(*t, 0, 0, s, s, radius, fill);
    }
    auto sprite = Sprite::Whole(t);
    float border = std::ceil(radius);
    sprite->border = {border, border, border, border};
    cache[key] = sprite;
    return sprite;
}

} // namespace Platform::Rendering::Paint

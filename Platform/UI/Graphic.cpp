/*
 * Turns images, raw textures and text into quads and meshes for the renderer, and gives layout
 * their preferred sizes. A Draw works out a rectangle in local space, where y grows upwards, maps
 * its corners through ctx.toWorld and passes them on with the tinted colour and a texture region.
 * Sign hashes the fields that shape the picture, so a field newly read by Draw has to be added
 * there too. Text keeps two separate caches: a measurement in layout units for PreferredSize and
 * DrawnArea, and a bitmap at output pixel size for Draw.
 */
#include "Platform/UI/Graphic.h"

#include <algorithm>
#include <cmath>

#include "Platform/Rendering/Renderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::UI {

using Rendering::Pixel;
using Rendering::Vertex;

// Each corner is mapped on its own, so a rotation, scale or skew in the matrix carries through to
// the quad.
void Graphic::Corners(const Matrix& m, const Rect& r, Vector2 (&out)[4]) {
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

// Under rotation any corner can become the outermost one, so all four are compared. A 2 by 1
// rectangle turned a quarter gives bounds 1 wide and 2 high.
Rect Graphic::Bounds(const Matrix& m, const Rect& r) {
    Vector2 c[4];
    Corners(m, r, c);
    // Starts from a real corner; starting from zero would stretch the bounds to take in the
    // origin.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

Pixel ToPixel(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }

// The sprite's region as 0..1 coordinates of its texture.
Rect UvOf(const Rendering::Sprite* sprite) {
    // With nothing to sample, the full range is returned, which also keeps the divisions below
    // from reading a null texture.
    if (!sprite || !sprite->texture) return {0, 0, 1, 1};
    float w = static_cast<float>(sprite->texture->Width()), h = static_cast<float>(sprite->texture->Height());
    // A region at x 32, 16 wide, in a texture 64 wide becomes x 0.5 and width 0.25.
    return {sprite->region.x / w, sprite->region.y / h, sprite->region.width / w, sprite->region.height / h};
}

// The smaller of the two ratios wins, so the content touches one pair of sides and is centred
// between the others. Content of 50 by 50 in a 200 by 100 rectangle gets k = min(4, 2) = 2, so it
// is drawn 100 by 100, moved in by 50 on the left. Empty content or an empty rectangle is returned
// as given, before any division.
Rect FitAspect(Rect r, Vector2 content) {
    if (content.x <= 0 || content.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float k = std::min(r.width / content.x, r.height / content.y);
    Vector2 size = content * k;
    return {r.x + (r.width - size.x) / 2, r.y + (r.height - size.y) / 2, size.x, size.y};
}

// The point where a ray from the centre at `angle` (radians, clockwise from up) leaves the rectangle.
Vector2 RayToEdge(const Rect& r, float angle) {
    Vector2 c = r.Center();
    // Sine goes to x and cosine to y, the reverse of the usual pairing, which is what makes angle
    // 0 point up and positive angles turn clockwise.
    float dx = std::sin(angle), dy = std::cos(angle);
    float hx = r.width / 2, hy = r.height / 2;
    // A ray almost parallel to an edge would divide by nearly zero, so that edge gets a huge
    // distance and loses the min below. Sine and cosine are never both small, so one real distance
    // remains.
    float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e30f;
    // The nearer edge is where the ray leaves. With half sizes of 50 and an angle of 45 degrees,
    // both distances are about 70.7 and the point is the corner.
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

} // namespace

void Image::SetNativeSize() {
    auto* rt = GameObject().GetRectTransform();
    if (rt && sprite) rt->SetSize(sprite->Size());
}

Vector2 Image::PreferredSize() { return sprite ? sprite->Size() : Vector2{-1, -1}; }

namespace {
// A missing texture still adds two values, so the values that follow keep their place in the hash.
void SignTexture(DrawSignature& s, const Rendering::Texture* t) {
    s.Add(t ? t->Id() : 0);
    s.Add(t ? t->Version() : 0);
}
void SignGraphic(DrawSignature& s, const Graphic& g) {
    s.Add(g.color);
    s.Add(g.tint);
}
} // namespace

bool Image::Sign(DrawSignature& s) const {
    SignGraphic(s, *this);
    // The pointer alone would miss a sprite edited in place, so its texture, region and border are
    // hashed as well.
    s.Add(sprite.get());
    if (sprite) {
        SignTexture(s, sprite->texture.get());
        s.Add(sprite->region.x);
        s.Add(sprite->region.y);
        s.Add(sprite->region.width);
        s.Add(sprite->region.height);
        s.Add(sprite->border.left);
        s.Add(sprite->border.bottom);
        s.Add(sprite->border.right);
        s.Add(sprite->border.top);
    }
    // Each setting gets its own bits, so different choices cannot cancel out: type from bit 0,
    // method from 8, origin from 16, the three flags at 32, 33 and 34. This needs an origin from 0
    // to 65535; a larger or negative one would spill into the flags. Filled with Radial360 and
    // origin 0 gives 1 + 2 * 256 = 513 in the low bits.
    s.Add(static_cast<std::uint64_t>(type) | static_cast<std::uint64_t>(fillMethod) << 8 |
          static_cast<std::uint64_t>(fillOrigin) << 16 | static_cast<std::uint64_t>(fillClockwise) << 32 |
          static_cast<std::uint64_t>(preserveAspect) << 33 | static_cast<std::uint64_t>(fillCenter) << 34);
    s.Add(fillAmount);
    s.Add(pixelsPerUnitMultiplier);
    return true;
}

bool RawImage::Sign(DrawSignature& s) const {
    SignGraphic(s, *this);
    SignTexture(s, texture.get());
    s.Add(uvRect.x);
    s.Add(uvRect.y);
    s.Add(uvRect.width);
    s.Add(uvRect.height);
    return true;
}

bool Text::Sign(DrawSignature& s) const {
    SignGraphic(s, *this);
    s.Add(std::string_view(text));
    // Packed like the image settings: font size in the low 32 bits, then style, alignment and wrap
    // above it.
    s.Add(static_cast<std::uint64_t>(fontSize) | static_cast<std::uint64_t>(fontStyle) << 32 |
          static_cast<std::uint64_t>(alignment) << 40 | static_cast<std::uint64_t>(wrap) << 48);
    return true;
}

// Picks one of four paths: nine-slice, one whole quad, one trimmed quad, or a radial fan. A sliced
// image without a texture falls through to the whole quad.
void Image::Draw(const DrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    const Rendering::Texture* texture = sprite ? sprite->texture.get() : nullptr;
    Rect r = preserveAspect && sprite ? FitAspect(ctx.rect, sprite->Size()) : ctx.rect;
    Rect uv = UvOf(sprite.get());
    Vector2 corners[4];
    // Slicing is given ctx.rect rather than r, so preserveAspect has no effect on it.
    if (type == Type::Sliced && texture) {
        DrawSliced(ctx, c, ctx.rect);
        return;
    }
    if (type != Type::Filled || fillAmount >= 1) {
        Corners(ctx.toWorld, r, corners);
        ctx.renderer.DrawQuad(corners, c, texture, uv);
        return;
    }
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    if (fillMethod != FillMethod::Radial360) {
        // Rectangle and texture region are trimmed by the same share, so filling uncovers the
        // picture instead of squeezing it.
        Rect part = r, partUv = uv;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            // From the right, both start later. With width 200 and amount 0.25, part is 50 wide
            // and begins at 150, and a full-range uv begins at 0.75.
            if (fillOrigin == 1) {
                part.x = r.x + r.width - part.width;
                partUv.x = uv.x + uv.width - partUv.width;
            }
        } else {
            part.height = r.height * amount;
            partUv.height = uv.height * amount;
            // The two branches differ because local y runs up and texture v runs down. Filling a
            // quarter from the bottom leaves part.y alone and moves a full-range v to 0.75;
            // filling from the top moves part.y and leaves v alone.
            if (fillOrigin == 1)
                part.y = r.y + r.height - part.height;
            else
                partUv.y = uv.y + uv.height - partUv.height; // texture rows run downwards
        }
        Corners(ctx.toWorld, part, corners);
        ctx.renderer.DrawQuad(corners, c, texture, partUv);
        return;
    }
    // Radial: a fan from the centre, from the top, at most 15 degrees a step.
    constexpr int MaxSteps = 24;
    // Room for the centre plus MaxSteps + 1 rim points, since n wedges have n + 1 edges. The
    // amount is below 1 here, so steps cannot exceed MaxSteps.
    Vertex v[MaxSteps + 2];
    int idx[MaxSteps * 3];
    Pixel px = ToPixel(c);
    auto vertexAt = [&](Vector2 local) {
        // The point's share of r picks its place in the texture region, with the vertical share
        // flipped for downward rows. A flat rectangle uses share 0 instead of dividing by zero.
        float u = r.width > 0 ? (local.x - r.x) / r.width : 0, w = r.height > 0 ? (local.y - r.y) / r.height : 0;
        return Vertex{ctx.toWorld.Apply(local), px, {uv.x + u * uv.width, uv.y + (1 - w) * uv.height}};
    };
    // Rounding up keeps a wedge within 15 degrees: amount 0.3 gives 7.2, so 8 steps share 108
    // degrees at 13.5 each.
    int steps = std::max(1, static_cast<int>(std::ceil(amount * MaxSteps)));
    float total = amount * 2 * 3.14159265f * (fillClockwise ? 1.f : -1.f);
    v[0] = vertexAt(r.Center());
    for (int i = 0; i <= steps; ++i)
        v[i + 1] = vertexAt(RayToEdge(r, total * i / steps));
    // Neighbouring triangles share a rim vertex, and all start at the centre, vertex 0.
    for (int i = 0; i < steps; ++i) {
        idx[i * 3] = 0;
        idx[i * 3 + 1] = i + 1;
        idx[i * 3 + 2] = i + 2;
    }
    ctx.renderer.DrawMesh(v, steps + 2, idx, steps * 3, texture);
}

// Needs a sprite with a texture, which Draw checks before calling. Screen borders are scaled and
// may shrink, while texture borders keep their full size, so a shrunken corner still shows its
// whole artwork.
void Image::DrawSliced(const DrawContext& ctx, Color c, const Rect& r) {
    const Rendering::Texture& texture = *sprite->texture;
    const Rendering::SpriteBorder& b = sprite->border;
    Rect uv = UvOf(sprite.get());
    // A multiplier of 2 halves a border of 10 to 5 units. Zero or a negative value counts as 1.
    float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the rectangle shrink in proportion, so the corners meet instead of overlapping.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 get f = 2/3 and become 20 each; the middle column
        // is then empty and left out below.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
    // Texture rows run downwards: the bottom cell of the rectangle is the bottom of the region.
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height - b.bottom / th, uv.y + b.top / th, uv.y};
    // The cells as parts of the whole: the renderer may compose them once into one picture.
    if (r.width <= 0 || r.height <= 0) return;
    // The rectangle has a positive width and height from here on, which the divisions by r.width
    // and r.height rely on.
    Rendering::Renderer::Cell cells[9];
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // vs falls as the row rises, so a cell's uv starts at vs[row + 1], its upper edge, to
            // keep the height positive.
            Rect cellUv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            // A sprite without a border on one side yields empty cells there. They are skipped and
            // the rest packed together, so count may be below 9.
            if (cell.width <= 0 || cell.height <= 0 || cellUv.width <= 0 || cellUv.height <= 0) continue;
            cells[count++] = {
                {(cell.x - r.x) / r.width, (cell.y - r.y) / r.height, cell.width / r.width, cell.height / r.height},
                cellUv};
        }
    }
    Vector2 corners[4];
    Corners(ctx.toWorld, r, corners);
    ctx.renderer.DrawCells(corners, c, texture, cells, count);
}

// The whole texture's size counts, whatever part uvRect selects.
Vector2 RawImage::PreferredSize() {
    return texture ? Vector2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                   : Vector2{-1, -1};
}

void RawImage::Draw(const DrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    Vector2 corners[4];
    Corners(ctx.toWorld, ctx.rect, corners);
    ctx.renderer.DrawQuad(corners, c, texture.get(), uvRect);
}

// Measures again when the text, size, style or wrap width has changed, so repeated layout queries
// stay cheap. The wrap width comes from the current rectangle, so with wrap on, the preferred
// height follows the width set so far; 0 stands for no wrapping.
Vector2 Text::PreferredSize() {
    int wrapWidth = 0;
    if (wrap)
        if (auto* rt = GameObject().GetRectTransform()) wrapWidth = static_cast<int>(rt->GetRect().width);
    if (measuredWrap != wrapWidth || measuredSize != fontSize || measuredStyle != fontStyle || measuredText != text) {
        measured = Rendering::Fonts::Measure(text, fontSize, fontStyle, wrapWidth);
        measuredText = text;
        measuredSize = fontSize;
        measuredStyle = fontStyle;
        measuredWrap = wrapWidth;
    }
    return measured;
}

// Text larger than its rectangle spills over, so the result is the union of both. Text 30 high,
// centred in a height of 20, starts 5 below the rectangle and makes the area 30 high.
Rect Text::DrawnArea(const Rect& rect) {
    if (text.empty()) return rect;
    Vector2 size = PreferredSize();
    int a = static_cast<int>(alignment);
    // Alignment counts along rows of three: 5 gives column 2 and row 1, the middle right.
    int column = a % 3, row = a / 3; // row 0 is the top
    Rect letters{column == 0   ? rect.x
                 : column == 1 ? rect.x + (rect.width - size.x) / 2
                               : rect.x + rect.width - size.x,
                 row == 0   ? rect.y + rect.height - size.y
                 : row == 1 ? rect.y + (rect.height - size.y) / 2
                            : rect.y,
                 size.x, size.y};
    float x0 = std::min(rect.x, letters.x), y0 = std::min(rect.y, letters.y);
    float x1 = std::max(rect.x + rect.width, letters.x + letters.width);
    float y1 = std::max(rect.y + rect.height, letters.y + letters.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Text::Draw(const DrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0 || text.empty()) return;
    // Rasterised at the output's pixel size so the letters stay sharp in any window.
    float scale = std::max(0.05f, ctx.renderer.Scale());
    int pixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    int wrapWidth = wrap ? static_cast<int>(ctx.rect.width * scale) : 0;
    // The bitmap is reused until something that shapes the letters changes. Colour is not
    // compared, because it is applied when the quad is drawn.
    if (!rasterValid || pixels != rasterPixels || wrapWidth != rasterWrap || fontStyle != rasterStyle ||
        text != rasterText) {
        raster = Rendering::Fonts::Rasterize(text, pixels, fontStyle, wrapWidth);
        rasterText = text;
        rasterPixels = pixels;
        rasterWrap = wrapWidth;
        rasterStyle = fontStyle;
        // Kept with the bitmap because the scale can move without changing the rounded pixel size:
        // size 20 is 20 pixels at scale 1 and at 1.01. Dividing by the stored scale gives the size
        // the bitmap was made for.
        rasterScale = scale;
        // Set even when no bitmap came back, so the same text is not rasterised again on each
        // draw.
        rasterValid = true;
    }
    if (!raster) return;
    Vector2 size{raster->Width() / rasterScale, raster->Height() / rasterScale};
    const Rect& r = ctx.rect;
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3; // row 0 is the top
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - size.x) / 2 : r.x + r.width - size.x;
    float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.y + (r.height - size.y) / 2 : r.y;
    Vector2 corners[4];
    // The position is rounded to whole local units while the size keeps its fraction.
    Corners(ctx.toWorld, {std::round(x), std::round(y), size.x, size.y}, corners);
    ctx.renderer.DrawQuad(corners, c, raster.get());
}

} // namespace Platform::UI

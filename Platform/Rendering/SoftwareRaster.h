#pragma once
// Inside the platform layer only: drawing straight into 32-bit pixels on the CPU, for software targets (an
// own surface, or the window's surface when there is no GPU). SDL's software renderer blends tinted or faded
// pictures at about 20 ns a pixel and leaves seams between triangles; this draws every case at the cost of
// a plain copy where the source is opaque, fills triangles by the top-left rule (shared edges are drawn once),
// and snaps rectangles to whole pixels so neighbours tile without gaps.
#include <cstdint>
#include <vector>

#include "Platform/Rendering/Color.h"

namespace Platform::Rendering::detail {

// Half-open pixel rectangle.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const noexcept { return x1 <= x0 || y1 <= y0; }
    int Width() const noexcept { return x1 - x0; }
    int Height() const noexcept { return y1 - y0; }
    bool Covers(const PixelRect& o) const noexcept { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    bool operator==(const PixelRect&) const = default;
};

// Pixels as 32-bit words; sources are always RGBA in memory (R first).
struct Bitmap {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // in pixels
    const std::uint32_t* Row(int y) const noexcept { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    std::uint32_t* Row(int y) noexcept { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// A region of a source in texels (fractions allowed).
struct TexelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A triangle corner in target pixels with its colour and 0..1 texture coordinates.
struct RasterVertex {
    float x, y;
    Pixel color;
    float u, v;
};

class SoftwareRaster {
public:
    // `swapRedBlue`: the target keeps B first (the usual X11 window surface).
    void Begin(Bitmap target, bool swapRedBlue) noexcept;
    const Bitmap& Target() const noexcept { return target; }
    void SetClip(const PixelRect* clip) noexcept;
    const PixelRect& Clip() const noexcept { return clip; }

    // Blended over what is there (straight alpha), or written as it is when `blend` is false.
    void Fill(PixelRect rect, Pixel color, bool blend = true) noexcept;
    // `source` region into `dest`, resampled (bilinear, never reading outside the region) when the sizes
    // differ; each texel is tinted by `tint`.
    void Draw(const Bitmap& source, TexelRect region, PixelRect dest, Pixel tint, bool blend = true);
    // A parallelogram (any upright rectangle turned, scaled or sheared) with `region` mapped onto it: corners
    // in target pixels, lower-left (the region's bottom-left), upper-left, upper-right, lower-right. Pixels
    // whose centres lie inside are drawn (left and top edges included). A null source fills with `tint`.
    // `clear`: texels of the source known to have zero alpha (a glow's or a shadow's clear middle), which
    // blending passes over without sampling them.
    void Quad(const float (&x)[4], const float (&y)[4], const Bitmap* source, TexelRect region, Pixel tint,
              bool blend = true, PixelRect clear = {});
    // Triangles by index triples; a null source draws the vertex colours.
    void Triangles(const RasterVertex* vertices, int vertexCount, const int* indices, int indexCount,
                   const Bitmap* source);

    // `source` resampled to width x height RGBA pixels in `out` (no tint, no blending): halved by box
    // filtering while it is twice the size or more, then bilinear, in premultiplied alpha so edges keep
    // their colour. For copies made once and drawn often.
    void Resample(const Bitmap& source, TexelRect region, int width, int height, std::vector<std::uint32_t>& out);
    // True when every pixel of the bitmap has full alpha.
    static bool Opaque(const Bitmap& bitmap) noexcept;
    // A large rectangle of zero-alpha texels around the bitmap's middle (grown row by row from it), for Quad's
    // `clear`; empty when the middle texel is not clear. Costs about the rectangle's area.
    static PixelRect ClearMiddle(const Bitmap& bitmap) noexcept;

    // Sampling eight turned pixels at a time where the processor has AVX2 (the same sums bit for bit as four
    // at a time); off, the four-lane path is taken (tests compare the two).
    void UseAvx2(bool on) noexcept { avx2 = on && HasAvx2(); }
    static bool HasAvx2() noexcept;

private:
    Bitmap target;
    PixelRect clip;
    bool swap = false;
    bool avx2 = HasAvx2();
    // Per-column sampling of the current draw, kept to avoid allocating each frame.
    std::vector<int> columns;
    std::vector<std::uint16_t> columnWeights;
    struct Row {
        int index = -1;
        std::vector<std::uint32_t> pixels;
    };
    Row rows[2];
    std::vector<std::uint32_t> mixed;      // a row mixed from two, before it is blended
    std::vector<std::uint32_t> scratch[2]; // Resample's working pictures
    std::vector<int> scratchTaps;
};

} // namespace Platform::Rendering::detail

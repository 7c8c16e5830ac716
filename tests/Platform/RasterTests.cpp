// The software raster's blending against the plain formula, on both channel orders and with or without a
// tint: rgb = s * a + d * (1 - a), alpha = a + d.a * (1 - a), the tint multiplied in first, all rounded; turned
// pictures alike in four lanes and in eight, and over a clear middle or not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Platform/Rendering/SoftwareRaster.h"

using namespace Platform::Rendering;
using namespace Platform::Rendering::detail;

namespace {

std::uint32_t Round255(std::uint32_t v) { return (v + 127) / 255; }

struct Case {
    bool swap;
    Pixel tint;
};

TEST(SoftwareRaster, BlendsEveryPixelAsTheFormulaSaysInBothOrdersWithAndWithoutATint) {
    const Case cases[] = {{false, {255, 255, 255, 255}},
                          {true, {255, 255, 255, 255}},
                          {false, {200, 90, 30, 255}},
                          {true, {255, 255, 255, 77}},
                          {false, {10, 250, 128, 140}}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        const int w = 37, h = 5; // not a multiple of four: the tail is drawn too
        std::vector<std::uint32_t> source(w * h), target(w * h);
        for (auto& p : source) {
            p = random();
            switch (random() % 4) { // runs of clear and opaque texels as pictures have
            case 0:
                p &= 0x00ffffffu;
                break;
            case 1:
                p |= 0xff000000u;
                break;
            default:
                break;
            }
        }
        for (auto& p : target)
            p = random();
        const std::vector<std::uint32_t> before = target;
        SoftwareRaster raster;
        raster.Begin({target.data(), w, h, w}, c.swap);
        raster.Draw({source.data(), w, h, w}, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, w, h},
                    c.tint);
        for (int i = 0; i < w * h; ++i) {
            auto channel = [](std::uint32_t p, int k) { return (p >> (8 * k)) & 0xffu; };
            const std::uint32_t tints[4] = {c.tint.r, c.tint.g, c.tint.b, c.tint.a};
            std::uint32_t s[4], d[4];
            for (int k = 0; k < 4; ++k) {
                s[k] = Round255(channel(source[i], k) * tints[k]);
                d[k] = channel(before[i], k);
            }
            if (c.swap) std::swap(d[0], d[2]); // the target keeps blue first
            const std::uint32_t a = s[3];
            std::uint32_t out[4];
            for (int k = 0; k < 3; ++k)
                out[k] = Round255(s[k] * a + d[k] * (255 - a));
            out[3] = a + Round255(d[3] * (255 - a));
            if (c.swap) std::swap(out[0], out[2]);
            const std::uint32_t expected = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
            ASSERT_EQ(target[i], expected)
                << "pixel " << i << (c.swap ? " swapped" : "") << " tint " << int(c.tint.r) << "," << int(c.tint.a);
        }
    }
}

} // namespace

// Turned pictures: eight lanes at a time (AVX2) draw what four lanes do, bit for bit, and passing over a clear
// middle changes nothing; random quads turned, scaled and sheared, partly off the target, over random
// pictures with clear runs and a clear middle, in both channel orders, with and without a tint or blending.
TEST(SoftwareRaster, TurnedPicturesAreTheSameInEightLanesAndOverAClearMiddle) {
    std::mt19937 random(11);
    auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const int tw = 97, th = 61;
    const PixelRect middle{30, 17, 70, 45};
    std::vector<std::uint32_t> picture(tw * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            std::uint32_t p = random();
            if (random() % 3 == 0) p &= 0x00ffffffu;
            if (x >= middle.x0 && x < middle.x1 && y >= middle.y0 && y < middle.y1) p &= 0x00ffffffu;
            picture[y * tw + x] = p;
        }
    const Bitmap source{picture.data(), tw, th, tw};
    const PixelRect clear = SoftwareRaster::ClearMiddle(source);
    ASSERT_TRUE(middle.Covers(clear));
    ASSERT_GE(clear.Width() * clear.Height(), middle.Width() * middle.Height() / 2);
    const int w = 160, h = 120;
    for (int n = 0; n < 600; ++n) {
        const float angle = uniform(-3.2f, 3.2f), sx = uniform(0.3f, 2.5f), sy = uniform(0.3f, 2.5f);
        const float shear = n % 4 == 0 ? uniform(-0.5f, 0.5f) : 0, cx = uniform(-20, w + 20), cy = uniform(-20, h + 20);
        const float rw = uniform(8, tw), rh = uniform(8, th);
        const TexelRect region{uniform(0, tw - rw), uniform(0, th - rh), rw, rh};
        float x[4], y[4];
        const float ux[4] = {-1, -1, 1, 1}, uy[4] = {-1, 1, 1, -1};
        for (int i = 0; i < 4; ++i) {
            const float px = ux[i] * rw / 2 * sx + uy[i] * shear * rh / 2, py = -uy[i] * rh / 2 * sy;
            x[i] = cx + px * std::cos(angle) - py * std::sin(angle);
            y[i] = cy + px * std::sin(angle) + py * std::cos(angle);
        }
        const bool swap = n % 2 == 1, blend = n % 5 != 0;
        const Pixel tint = n % 3 == 0 ? Pixel{255, 255, 255, 255} : Pixel{200, 255, 90, static_cast<std::uint8_t>(n)};
        std::vector<std::uint32_t> ground(w * h);
        for (auto& p : ground)
            p = random();
        auto draw = [&](bool avx2, PixelRect passed) {
            std::vector<std::uint32_t> target = ground;
            SoftwareRaster raster;
            raster.UseAvx2(avx2);
            raster.Begin({target.data(), w, h, w}, swap);
            raster.Quad(x, y, &source, region, tint, blend, passed);
            return target;
        };
        const auto four = draw(false, {});
        ASSERT_TRUE(draw(true, {}) == four) << "quad " << n;
        ASSERT_TRUE(draw(true, clear) == four) << "quad " << n << " passing over the clear middle";
        ASSERT_TRUE(draw(false, clear) == four) << "quad " << n << " passing over the clear middle, four lanes";
    }
    if (!SoftwareRaster::HasAvx2()) GTEST_SKIP() << "no AVX2 here: the eight lanes were not run";
}

TEST(SoftwareRaster, TheClearMiddleOfAPictureIsFoundAroundItsCentre) {
    auto clearMiddle = [](int w, int h, auto&& clearAt) {
        std::vector<std::uint32_t> p(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p[y * w + x] = clearAt(x, y) ? 0x00ffffffu : 0x01000000u;
        return SoftwareRaster::ClearMiddle({p.data(), w, h, w});
    };
    struct Case {
        const char* what;
        PixelRect expected;
        std::function<bool(int, int)> clearAt;
    };
    const Case cases[] = {
        {"a frame's middle", {4, 3, 16, 9}, [](int x, int y) { return x >= 4 && x < 16 && y >= 3 && y < 9; }},
        {"all clear", {0, 0, 20, 12}, [](int, int) { return true; }},
        {"none clear", {}, [](int, int) { return false; }},
        {"the middle texel taken", {}, [](int x, int y) { return !(x == 10 && y == 6); }},
        {"a cross: its wider bar", {0, 5, 20, 8}, [](int x, int y) { return (y >= 5 && y < 8) || (x >= 9 && x < 11); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clearMiddle(20, 12, c.clearAt), c.expected) << c.what;
}

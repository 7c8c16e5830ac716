// The software raster's blending against the plain formula, on both channel orders and with or without a
// tint: rgb = s * a + d * (1 - a), alpha = a + d.a * (1 - a), the tint multiplied in first, all rounded.
#include <gtest/gtest.h>

#include <cstdint>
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

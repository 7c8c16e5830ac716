/*
 * Encodes small textures to JPG or PNG, decodes the bytes again and compares the result with the
 * source. Picture supplies a yellow disc on blue. JPG is lossy, so its colours are compared within
 * a margin, while PNG must give back each pixel exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Rendering/Paint.h"

using namespace Platform::Rendering;

namespace {

std::shared_ptr<Texture> Picture(int w, int h) {
    auto t = Texture::Create(w, h);
    Paint::FillRect(*t, 0, 0, static_cast<float>(w), static_cast<float>(h), Color::FromRgba8(20, 120, 220));
    Paint::FillCircle(*t, w / 2.f, h / 2.f, h / 3.f, Color::FromRgba8(240, 200, 40));
    return t;
}

TEST(ImageConversion, AJpegDecodesBackToItsSizeAndColours) {
    auto t = Picture(120, 80);
    auto jpeg = ImageConversion::EncodeToJPG(*t, 70);
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    auto back = Texture::Decode(jpeg.data(), jpeg.size());
    EXPECT_EQ(back->Width(), 120);
    EXPECT_EQ(back->Height(), 80);
    // One sample lies well inside the blue and one in the middle of the disc, away from the edge
    // where JPG blurs colours together.
    Pixel corner = back->GetPixel(3, 3), centre = back->GetPixel(60, 40);
    EXPECT_LT(std::abs(corner.b - 220), 12);
    EXPECT_LT(std::abs(centre.r - 240), 12);
    EXPECT_EQ(centre.a, 255);
}

TEST(ImageConversion, QualityTradesSizeAndIsClamped) {
    auto t = Picture(200, 200);
    for (int y = 0; y < 200; y += 2) // detail that costs bytes
        Paint::FillRect(*t, 0, static_cast<float>(y), 200, 1, Color::FromRgba8(static_cast<std::uint8_t>(y), 0, 0));
    auto low = ImageConversion::EncodeToJPG(*t, 10), high = ImageConversion::EncodeToJPG(*t, 95);
    EXPECT_LT(low.size(), high.size());
    // Equal bytes show the clamping: -5 is treated as 1 and 500 as 100.
    EXPECT_EQ(ImageConversion::EncodeToJPG(*t, -5), ImageConversion::EncodeToJPG(*t, 1));
    EXPECT_EQ(ImageConversion::EncodeToJPG(*t, 500), ImageConversion::EncodeToJPG(*t, 100));
}

TEST(ImageConversion, APngKeepsEveryPixel) {
    auto t = Picture(33, 17);
    // A nearly transparent pixel, whose colour would be lost if the encoder multiplied it by its
    // alpha.
    t->SetPixel(0, 0, {1, 2, 3, 4});
    auto png = ImageConversion::EncodeToPNG(*t);
    auto back = Texture::Decode(png.data(), png.size());
    ASSERT_EQ(back->Width(), 33);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            ASSERT_EQ(back->GetPixel(x, y), t->GetPixel(x, y)) << x << "," << y;
}

} // namespace

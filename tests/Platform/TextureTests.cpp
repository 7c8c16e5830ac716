/*
 * Checks image decoding on real pictures and on short hand-made byte sequences. PeekSize reads the
 * dimensions from the header alone, Decode yields the full picture, and DecodeToFit shrinks it to
 * a largest side. Sources are painted pixel by pixel, encoded and decoded again, so expected sizes
 * and colours can be worked out by hand. Data that is no image, is too large or is cut short must
 * end in an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Rendering/Texture.h"
#include "TestSupport/EngineFixture.h"

using Platform::Rendering::Pixel;
using Platform::Rendering::Texture;

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TextureDecode, APngRoundTripsThroughItsBytes) {
    TestSupport::TempFolder folder;
    auto t = Texture::Create(5, 3);
    // The last pixel of a 5 x 3 picture: swapping x and y would put it outside.
    t->SetPixel(4, 2, {10, 20, 30, 255});
    t->SavePng(folder.File("t.png"));
    auto bytes = ReadAll(folder.File("t.png"));
    int w = 0, h = 0;
    ASSERT_TRUE(Texture::PeekSize(bytes.data(), bytes.size(), w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    auto back = Texture::Decode(bytes.data(), bytes.size());
    EXPECT_EQ(back->GetPixel(4, 2), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(back->GetPixel(9, 9), Pixel{}); // outside reads as transparent
}

TEST(TextureDecode, OutsideDataIsRefusedBeforeDecodingWhenItIsNoImageOrTooLarge) {
    // A PNG header declaring 5000 x 10 pixels, with nothing behind it.
    std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0x13, 0x88, 0, 0, 0, 10};
    // The width stands in bytes 16 to 19, high byte first: 0x1388 is 5000. The array ends right
    // after the height, so there is no pixel data to decode.
    EXPECT_THROW(Texture::Decode(huge.data(), huge.size()), System::ArgumentException);
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_THROW(Texture::Decode(gif.data(), gif.size()), System::ArgumentException);
    // 10 bytes hold the signature but stop inside the first chunk's length, before any size.
    EXPECT_THROW(Texture::Decode(huge.data(), 10), System::ArgumentException);
    EXPECT_THROW(Texture::Decode(nullptr, 0), System::ArgumentException);
    huge[18] = 0; // 8 x 10 now, but the body is missing
    EXPECT_THROW(Texture::Decode(huge.data(), huge.size()), System::ArgumentException);
}

TEST(TextureDecode, JpegSizesComeFromTheFirstFrameHeader) {
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8,                         // start
                                      0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, // an APP0 of 2 bytes
                                      0xFF, 0xC4, 0x00, 0x03, 0x00,       // a DHT: not a frame
                                      0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x10, 0x00, 0x20, 0x01, 0x00, 0x00};
    int w = 0, h = 0;
    // The walk steps over APP0 and the DHT by their lengths. The DHT marker C4 lies among the
    // frame markers but carries no size. The frame C2 then gives height 0x0010 = 16 before width
    // 0x0020 = 32.
    ASSERT_TRUE(Texture::PeekSize(jpeg.data(), jpeg.size(), w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_FALSE(Texture::PeekSize(jpeg.data(), 12, w, h)); // cut inside the segments
    // A segment length counts its own two bytes, so 2 is the smallest valid value; the 1 set here
    // cannot be stepped over.
    jpeg[11] = 0x01;                                        // a length shorter than its own field
    EXPECT_FALSE(Texture::PeekSize(jpeg.data(), jpeg.size(), w, h));
}

// A JPEG header with an SVG document inside (no zero byte before it, so the SVG detector sees it) goes to
// the JPEG decoder alone and is refused; the SVG loader would have drawn the document.
TEST(TextureDecode, JpegBytesWithAnSvgInsideAreNoImage) {
    // The frame header uses 0x01 bytes in place of zeros: its length, height and width all read
    // 0x0101 = 257, the size the SVG gives too.
    std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x01, 0x08, 0x01, 0x01, 0x01, 0x01, 0x01};
    const std::string svg = R"( <svg xmlns="http://www.w3.org/2000/svg" width="257" height="257">)"
                            R"(<rect width="257" height="257" fill="red"/></svg>)";
    bytes.insert(bytes.end(), svg.begin(), svg.end());
    // Padding to 400 bytes gives the 257-byte frame segment room to end inside the data, so
    // PeekSize accepts the header and the refusal has to come from decoding.
    bytes.resize(400, ' ');
    int w = 0, h = 0;
    ASSERT_TRUE(Texture::PeekSize(bytes.data(), bytes.size(), w, h));
    EXPECT_THROW(Texture::Decode(bytes.data(), bytes.size()), System::ArgumentException);
}

std::vector<std::uint8_t> PngOf(const Texture& t) { return Platform::Rendering::ImageConversion::EncodeToPNG(t); }

TEST(TextureDecodeToFit, ALargerPictureShrinksToTheSideGivenWithItsAspectAndASmallerOneStaysAsItIs) {
    struct Case {
        int width, height, maxSide, fitWidth, fitHeight;
    };
    // The longer side becomes maxSide and the other follows: 2048 x 512 at 256 is divided by 8,
    // giving 64, and 300 x 900 at 100 gives 33.3, so 33. For 1000 x 3 the height would be 0.3 and
    // is held at 1. A picture within the limit is never enlarged.
    const Case cases[] = {
        {1024, 1024, 256, 256, 256}, {2048, 512, 256, 256, 64}, {300, 900, 100, 33, 100},
        {1000, 3, 100, 100, 1},      {300, 200, 512, 300, 200}, {256, 256, 256, 256, 256},
    };
    for (const auto& c : cases) {
        const auto bytes = PngOf(*Texture::Create(c.width, c.height));
        auto fit = Texture::DecodeToFit(bytes.data(), bytes.size(), c.maxSide);
        EXPECT_EQ(fit->Width(), c.fitWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fit->Height(), c.fitHeight) << c.width << "x" << c.height;
    }
}

// Each pixel of the smaller picture is the mean of the pixels over it, colours weighted by their alpha.
TEST(TextureDecodeToFit, EachPixelIsTheMeanOfTheBlockItStandsFor) {
    const Pixel red{255, 0, 0, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255}, clear{0, 0, 255, 0};
    struct Case {
        const char* what;
        Pixel block[4];
        Pixel mean;
    };
    // Black and white average 127.5, rounded up to 128. In the half transparent block alpha is 510
    // / 4 = 127.5, also 128, while red stays 255 because the clear pixels have no weight. With no
    // alpha at all there is nothing to weigh, and the colour becomes zero.
    const Case cases[] = {
        {"one colour", {red, red, red, red}, red},
        {"black and white", {black, white, white, black}, {128, 128, 128, 255}},
        {"half transparent: no blue from the clear pixels", {red, clear, clear, red}, {255, 0, 0, 128}},
        {"all transparent", {clear, clear, clear, clear}, {0, 0, 0, 0}},
    };
    // Four 2 x 2 blocks side by side, shrunk to 4 x 1.
    auto source = Texture::Create(8, 2);
    // k runs through a block row by row: k % 2 is the column and k / 2 the row, so pixel 3 of
    // block 1 lands at (3, 1).
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            source->SetPixel(i * 2 + k % 2, k / 2, cases[i].block[k]);
    const auto bytes = PngOf(*source);
    auto fit = Texture::DecodeToFit(bytes.data(), bytes.size(), 4);
    ASSERT_EQ(fit->Width(), 4);
    ASSERT_EQ(fit->Height(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fit->GetPixel(i, 0), cases[i].mean) << cases[i].what;
}

TEST(TextureDecodeToFit, AJpegShrinksAndWhatDecodeRefusesItRefusesToo) {
    auto source = Texture::Create(640, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 640; ++x)
            source->SetPixel(x, y, x < 320 ? Pixel{200, 40, 40, 255} : Pixel{40, 40, 200, 255});
    const auto jpeg = Platform::Rendering::ImageConversion::EncodeToJPG(*source, 90);
    auto fit = Texture::DecodeToFit(jpeg.data(), jpeg.size(), 64);
    ASSERT_EQ(fit->Width(), 64);
    ASSERT_EQ(fit->Height(), 32);
    // The scale is 10 to 1, so the colour edge at x = 320 falls at 32. Columns 10 and 54 are well
    // away from it, and the tolerance of 6 allows for JPEG loss.
    const Pixel left = fit->GetPixel(10, 16), right = fit->GetPixel(54, 16);
    EXPECT_NEAR(left.r, 200, 6);
    EXPECT_NEAR(left.b, 40, 6);
    EXPECT_NEAR(right.r, 40, 6);
    EXPECT_NEAR(right.b, 200, 6);

    // A PNG header declaring 5000 x 10 pixels with nothing behind it; a GIF; nothing.
    std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0x13, 0x88, 0, 0, 0, 10};
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_THROW(Texture::DecodeToFit(huge.data(), huge.size(), 64), System::ArgumentException);
    EXPECT_THROW(Texture::DecodeToFit(gif.data(), gif.size(), 64), System::ArgumentException);
    EXPECT_THROW(Texture::DecodeToFit(nullptr, 0, 64), System::ArgumentException);
    // The picture itself is valid here, so a side of 0 is reported as a bad argument range and not
    // as bad image data.
    EXPECT_THROW(Texture::DecodeToFit(jpeg.data(), jpeg.size(), 0), System::ArgumentOutOfRangeException);
}

} // namespace

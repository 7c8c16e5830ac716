#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Common/System/Exception.h"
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
    EXPECT_THROW(Texture::Decode(huge.data(), huge.size()), System::ArgumentException);
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_THROW(Texture::Decode(gif.data(), gif.size()), System::ArgumentException);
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
    ASSERT_TRUE(Texture::PeekSize(jpeg.data(), jpeg.size(), w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_FALSE(Texture::PeekSize(jpeg.data(), 12, w, h)); // cut inside the segments
    jpeg[11] = 0x01;                                        // a length shorter than its own field
    EXPECT_FALSE(Texture::PeekSize(jpeg.data(), jpeg.size(), w, h));
}

// A JPEG header with an SVG document inside (no zero byte before it, so the SVG detector sees it) goes to
// the JPEG decoder alone and is refused; the SVG loader would have drawn the document.
TEST(TextureDecode, JpegBytesWithAnSvgInsideAreNoImage) {
    std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xC0, 0x01, 0x01, 0x08, 0x01, 0x01, 0x01, 0x01, 0x01};
    const std::string svg = R"( <svg xmlns="http://www.w3.org/2000/svg" width="257" height="257">)"
                            R"(<rect width="257" height="257" fill="red"/></svg>)";
    bytes.insert(bytes.end(), svg.begin(), svg.end());
    bytes.resize(400, ' ');
    int w = 0, h = 0;
    ASSERT_TRUE(Texture::PeekSize(bytes.data(), bytes.size(), w, h));
    EXPECT_THROW(Texture::Decode(bytes.data(), bytes.size()), System::ArgumentException);
}

} // namespace

#pragma once
// Encoding textures as image files in memory: JPEG for uploads (the avatar goes at quality 70), PNG for
// developer snapshots. Decoding outside bytes is Texture::Decode.
#include <cstdint>
#include <vector>

#include "Platform/Rendering/Texture.h"

namespace Platform::Rendering {

class ImageConversion {
public:
    // Baseline JPEG of the texture's colours (alpha is dropped); `quality` 1..100, clamped.
    // Throws InvalidOperationException when the encoder fails.
    static std::vector<std::uint8_t> EncodeToJPG(const Texture& texture, int quality = 75);
    static std::vector<std::uint8_t> EncodeToPNG(const Texture& texture);
};

} // namespace Platform::Rendering

#pragma once
// Text rasterisation with SDL_ttf from DejaVu Sans, which carries Cyrillic and the card suit symbols.
// Fonts are opened once per size and style; texts come out white on transparent, tinted when drawn.
#include <cstdint>
#include <memory>
#include <string_view>

#include "Platform/Rendering/Texture.h"
#include "Platform/Scene/Vectors.h"

namespace Platform::Rendering {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Fonts {
public:
    // False when no font file could be opened; texts then draw nothing (a warning is logged once).
    static bool Available();
    // Size in pixels of the text as Rasterize would make it; `wrapWidth` 0 breaks at newlines only.
    static Vector2 Measure(std::string_view utf8, int pixelSize, FontStyle style, int wrapWidth = 0);
    // Null for an empty text or without fonts.
    static std::shared_ptr<Texture> Rasterize(std::string_view utf8, int pixelSize, FontStyle style, int wrapWidth = 0);
    static int LineHeight(int pixelSize, FontStyle style);
    // How many texts have been rasterised in this process.
    static std::uint64_t RasterizeCount() noexcept;
};

} // namespace Platform::Rendering

#pragma once
// Card faces and backs drawn by our own code: a white rounded card with the rank and suit in two corners and
// a large suit in the middle; the back is a framed lattice. Readable at phone size. Each picture is made
// once per process and shared.
#include <memory>
#include <string_view>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Texture.h"

namespace Platform::Rendering {

class CardPainter {
public:
    static constexpr int DefaultWidth = 200;
    static constexpr int DefaultHeight = 280;

    // `rank` such as "10" or "К", `suit` such as "♥"; `ink` is the colour of both.
    static std::shared_ptr<Texture> Face(std::string_view rank, std::string_view suit, Color ink,
                                         int width = DefaultWidth, int height = DefaultHeight);
    static std::shared_ptr<Texture> Back(int width = DefaultWidth, int height = DefaultHeight);
    // Red and black ink of the suits.
    static constexpr Color Red() { return {0.80f, 0.08f, 0.12f, 1}; }
    static constexpr Color Black() { return {0.08f, 0.08f, 0.10f, 1}; }
};

} // namespace Platform::Rendering

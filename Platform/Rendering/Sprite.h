#pragma once
// A region of a texture, in texture pixels (origin at the texture's top-left).
#include <memory>

#include "Platform/Rendering/Texture.h"
#include "Platform/Scene/Vectors.h"

namespace Platform::Rendering {

// Widths of a sprite's edges that a sliced image keeps unstretched, in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect region; // x, y from the top-left corner
    SpriteBorder border;

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture) {
        if (!texture) return nullptr;
        Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        return std::make_shared<Sprite>(Sprite{std::move(texture), r, {}});
    }
    Vector2 Size() const { return {region.width, region.height}; }
};

} // namespace Platform::Rendering

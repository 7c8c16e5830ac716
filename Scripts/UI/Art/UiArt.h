#pragma once
// Pictures of the screens drawn by code at the size they are shown: panels, pills, chests. Each is drawn
// once per size and colour and shared.
#include <memory>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Sprite.h"

namespace UI::Art {

using Platform::Rendering::Color;

// A rounded rectangle filled with a vertical gradient from `top` to `bottom`, with a `border`-wide outline.
std::shared_ptr<Platform::Rendering::Sprite> RoundedRect(int width, int height, int radius, Color top, Color bottom,
                                                         Color outline = Color::Clear(), int border = 0);
// A treasure chest full of coins, `side` pixels wide.
std::shared_ptr<Platform::Rendering::Sprite> Chest(int side);
// A soft round glow fading from `centre` to transparent.
std::shared_ptr<Platform::Rendering::Sprite> Glow(int side, Color centre);

} // namespace UI::Art

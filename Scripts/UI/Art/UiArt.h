#pragma once
// Pictures of the money screens drawn by code at the size they are shown: chests, trophies, glows. Panels
// and buttons come from the popups' look.
#include <memory>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Sprite.h"

namespace UI::Art {

using Platform::Rendering::Color;

// A treasure chest full of coins, `side` pixels wide.
std::shared_ptr<Platform::Rendering::Sprite> Chest(int side);
// A golden cup on a stand, `side` pixels square.
std::shared_ptr<Platform::Rendering::Sprite> Trophy(int side);
// Two chain links pulled apart, `side` pixels square.
std::shared_ptr<Platform::Rendering::Sprite> BrokenLink(int side);
// A five-pointed star, `side` pixels square.
std::shared_ptr<Platform::Rendering::Sprite> Star(int side, Color fill);
// A gear wheel with eight teeth, `side` pixels square.
std::shared_ptr<Platform::Rendering::Sprite> Gear(int side, Color fill);
// A camera seen from the front (the change-picture mark), `side` pixels square.
std::shared_ptr<Platform::Rendering::Sprite> Camera(int side, Color fill);
// A soft round glow fading from `centre` to transparent.
std::shared_ptr<Platform::Rendering::Sprite> Glow(int side, Color centre);

} // namespace UI::Art

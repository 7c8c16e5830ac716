#pragma once
// The bots' pictures, drawn here: a head-and-shoulders figure on a round coloured ground, each picture its
// own pair of colours and its own hair.
#include <memory>
#include <vector>

#include "Platform/Rendering/Sprite.h"

namespace BotAvatars {

constexpr int Size = 128;

// Picture `index` of the set; the same index always draws the same picture.
std::shared_ptr<Platform::Rendering::Texture> Draw(int index);
// `count` pictures, one sprite each.
std::vector<std::shared_ptr<Platform::Rendering::Sprite>> DrawSet(int count);

} // namespace BotAvatars

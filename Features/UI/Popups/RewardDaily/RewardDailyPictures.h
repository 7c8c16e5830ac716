#pragma once
// The daily-rewards popup's pictures, drawn by code once per process and shared by every tile.
#include <memory>

#include "Platform/Rendering/Sprite.h"

namespace Features::UI::Popups::RewardDaily::Pictures {

using SpritePtr = std::shared_ptr<Platform::Rendering::Sprite>;

// A wooden chest with gold bands and a lock.
const SpritePtr& ClosedChest();
// The same chest with its lid thrown back and coins shining inside; a little taller than the closed one.
const SpritePtr& OpenedChest();
// The claim button while the reward is waiting: bright gold, for a dark caption (nine-slice).
const SpritePtr& ClaimButton();
// The claim button once the reward is taken: a calm green, for a white caption (nine-slice).
const SpritePtr& ClaimedButton();
// The background of one day's tile (nine-slice).
const SpritePtr& TileBackground();

} // namespace Features::UI::Popups::RewardDaily::Pictures

#pragma once
// The leaderboard's pictures, drawn by code once per process and shared by every row.
#include <memory>

#include "Platform/Rendering/Sprite.h"

namespace Features::UI::Popups::LeaderBoard::Pictures {

using SpritePtr = std::shared_ptr<Platform::Rendering::Sprite>;

// The background of one row (nine-slice).
const SpritePtr& RowBackground();
// The background of the pinned own row: the same with a gold edge (nine-slice).
const SpritePtr& PinnedRowBackground();
// The separator around the own row: a gold line with a soft glow above and below; stretch it sideways.
const SpritePtr& GlowLine();

} // namespace Features::UI::Popups::LeaderBoard::Pictures

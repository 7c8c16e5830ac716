#pragma once
// The table's own pictures, drawn by code once per process: card shadow and glow, slot outlines, the crown,
// the speech bubble, the suit symbols, the avatar placeholder, the felt and the small panels.
#include <memory>
#include <vector>

#include "Platform/Rendering/Color.h"
#include "Platform/Rendering/Sprite.h"
#include "ZuzezCore/Cards/Suit.h"

namespace Gameplay::TablePictures {

using SpritePtr = std::shared_ptr<Platform::Rendering::Sprite>;

// Soft dark rounded rectangle, a little larger than a card.
const SpritePtr& CardShadow();
// Warm glow around a card's outline, transparent inside.
const SpritePtr& CardGlow();
// Dashed rounded outline of an empty field slot.
const SpritePtr& SlotOutline();
const SpritePtr& Crown();
// Rounded white panel with a grey rim, nine-sliced; the tail is drawn by BubbleTail.
const SpritePtr& Bubble();
const SpritePtr& BubbleTail();
// White symbol of a suit, for tinting.
const SpritePtr& Suit(ZuzezCore::Suit suit);
// Grey head and shoulders in a circle.
const SpritePtr& AvatarPlaceholder();
// A ring for the avatar frame, white for tinting.
const SpritePtr& Ring();
// Green cloth with a soft vignette, fine weave and a lighter oval for the field.
const SpritePtr& Felt();
// Rounded panel, white for tinting, nine-sliced.
const SpritePtr& Panel();
// The speech bubble's emoji: six faces.
const std::vector<SpritePtr>& Emojis();
// A round white disc for badges.
const SpritePtr& Disc();

} // namespace Gameplay::TablePictures

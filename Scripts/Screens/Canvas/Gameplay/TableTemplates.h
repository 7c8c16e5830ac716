#pragma once
// The pieces of the card table as factory functions: each builds its subtree under a parent, wires the
// component's parts and hands the component back. The table template puts them together at 1920x1080.
#include <string>

#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {
class Button;
class HorizontalLayoutGroup;
} // namespace Platform::UI
namespace Gameplay {
class Crowner;
class DeckView;
class FightTableView;
class OutStackView;
class CardImageMaster;
class HighlightDefendingPlayerAvatar;
} // namespace Gameplay
namespace Gameplay::TableViewPlayer {
class BubbleMessageView;
class EnemyPlayerView;
class PlayerCardHolder;
class PlayerView;
} // namespace Gameplay::TableViewPlayer

namespace Gameplay::TableTemplates {

// How a seat's hand lies: a fan of up to `width` units around the hand's origin, cards at `scale`.
struct HandLook {
    Platform::Vector2 position;
    float scale = 1;
    float width = 900;
    float maxSpacing = 110;
    // Degrees per card of the fan, and the sag of its ends in units.
    float anglePerCard = 4;
    float sag = 24;
};

// Where a seat's parts lie around its avatar.
struct SeatLook {
    Platform::Vector2 position;
    float avatarSize = 132;
    HandLook hand;
    Platform::Vector2 bubbleOffset{150, 40};
    // Crown anchor above the avatar.
    Platform::Vector2 crownOffset{0, 96};
};

TableViewPlayer::PlayerCardHolder& Hand(Platform::SceneObject& parent, const HandLook& look);
TableViewPlayer::BubbleMessageView& Bubble(Platform::SceneObject& parent, Platform::Vector2 position);
// Fills a seat view's parts; the seat object stays inactive until the seat assignment shows it.
void Seat(TableViewPlayer::PlayerView& view, const SeatLook& look);
TableViewPlayer::EnemyPlayerView& EnemySeat(Platform::SceneObject& parent, const std::string& name,
                                            const SeatLook& look);
// Six slots in a row, centred on `position`.
FightTableView& Field(Platform::SceneObject& parent, Platform::Vector2 position);
DeckView& Deck(Platform::SceneObject& parent, Platform::Vector2 position);
OutStackView& OutStack(Platform::SceneObject& parent, Platform::Vector2 position);
Crowner& Crown(Platform::SceneObject& parent);
// The chat buttons in a block of `size`, two rows of three: the five phrases (each a SayButton) and, last, the
// button that opens the emoji picker, which is handed back.
Platform::UI::Button& Chat(Platform::SceneObject& parent, Platform::Vector2 size);
HighlightDefendingPlayerAvatar& DefenderHighlight(Platform::SceneObject& parent);
// Lines the active children of `row` up from left to right, `gap` apart, centred in it.
Platform::UI::HorizontalLayoutGroup& LineUp(Platform::SceneObject& row, float gap);
// A row centred on `position` that lines up `count` buttons of `buttonSize`, `gap` apart, in the order they are
// made under it.
Platform::SceneObject& ButtonRow(Platform::SceneObject& parent, const char* name, Platform::Vector2 position,
                                 Platform::Vector2 buttonSize, float gap, int count);

} // namespace Gameplay::TableTemplates

/*
 * Maps a card to its sprite slot and paints the face only when that slot is empty. Get picks the
 * set by suit, then the slot by rank, so repeated calls for one card return the same sprite. The
 * back needs no instance and is painted once for all of them.
 */
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardImageMaster.h"

#include <array>
#include <string_view>

#include "Platform/Rendering/CardPainter.h"
#include "ZuzezCore/Data/OutOfRange.h"

namespace Gameplay {

namespace {

using Platform::Rendering::CardPainter;
using Platform::Rendering::Sprite;

// Both tables are indexed by the enum's numeric value, so their order must follow Rank and Suit: a
// rank of value 4 reads "10".
constexpr std::array<std::string_view, 9> RankTexts{"6", "7", "8", "9", "10", "В", "Д", "К", "Т"};
constexpr std::array<std::string_view, 4> SuitTexts{"♣", "♦", "♥", "♠"};

} // namespace

const std::shared_ptr<Sprite>& CardImageMaster::Get(const ZuzezCore::CardData& card) {
    CardStack* stack = nullptr;
    switch (card.Suit) {
    case ZuzezCore::Suit::clubs:
        stack = &clubs;
        break;
    case ZuzezCore::Suit::diamonds:
        stack = &diamonds;
        break;
    case ZuzezCore::Suit::hearts:
        stack = &hearts;
        break;
    case ZuzezCore::Suit::sprades:
        stack = &spades;
        break;
    }
    // The switch has no default, so a value outside the enum leaves the pointer null and stops
    // here, before it could index past the end of a text table.
    if (!stack) ZuzezCore::Data::ThrowOutOfRange("Suit");
    std::shared_ptr<Sprite>* slot = nullptr;
    switch (card.Rank) {
    case ZuzezCore::Rank::C6:
        slot = &stack->c6;
        break;
    case ZuzezCore::Rank::C7:
        slot = &stack->c7;
        break;
    case ZuzezCore::Rank::C8:
        slot = &stack->c8;
        break;
    case ZuzezCore::Rank::C9:
        slot = &stack->c9;
        break;
    case ZuzezCore::Rank::C10:
        slot = &stack->c10;
        break;
    case ZuzezCore::Rank::Jack:
        slot = &stack->jack;
        break;
    case ZuzezCore::Rank::Queen:
        slot = &stack->queen;
        break;
    case ZuzezCore::Rank::King:
        slot = &stack->king;
        break;
    case ZuzezCore::Rank::Ace:
        slot = &stack->ace;
        break;
    }
    if (!slot) ZuzezCore::Data::ThrowOutOfRange("Rank");
    if (!*slot) {
        const auto suit = static_cast<std::size_t>(card.Suit);
        const bool red = card.Suit == ZuzezCore::Suit::diamonds || card.Suit == ZuzezCore::Suit::hearts;
        *slot = Sprite::Whole(CardPainter::Face(RankTexts[static_cast<std::size_t>(card.Rank)], SuitTexts[suit],
                                                red ? CardPainter::Red() : CardPainter::Black(), Width, Height));
    }
    // This refers to the slot inside the component, so a caller that needs the picture for longer
    // than the component lives must copy the shared pointer.
    return *slot;
}

const std::shared_ptr<Sprite>& CardImageMaster::Back() {
    static const auto back = Sprite::Whole(CardPainter::Back(Width, Height));
    return back;
}

} // namespace Gameplay

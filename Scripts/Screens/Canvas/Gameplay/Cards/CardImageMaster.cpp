#include "Scripts/Screens/Canvas/Gameplay/Cards/CardImageMaster.h"

#include <array>
#include <string_view>

#include "Platform/Rendering/CardPainter.h"
#include "ZuzezCore/Data/OutOfRange.h"

namespace Gameplay {

namespace {

using Platform::Rendering::CardPainter;
using Platform::Rendering::Sprite;

constexpr std::array<std::string_view, 9> RankTexts{"6", "7", "8", "9", "10", "В", "Д", "К", "Т"};

CardImageMaster::CardStack Paint(std::string_view suit, bool red) {
    auto ink = red ? CardPainter::Red() : CardPainter::Black();
    auto face = [&](int rank) { return Sprite::Whole(CardPainter::Face(RankTexts[rank], suit, ink)); };
    return {face(0), face(1), face(2), face(3), face(4), face(5), face(6), face(7), face(8)};
}

} // namespace

CardImageMaster::CardImageMaster()
    : clubs(Paint("♣", false)), diamonds(Paint("♦", true)), hearts(Paint("♥", true)), spades(Paint("♠", false)) {}

const std::shared_ptr<Sprite>& CardImageMaster::Get(const ZuzezCore::CardData& card) const {
    const CardStack* stack = nullptr;
    switch (card.Suit) {
    case ZuzezCore::Suit::clubs: stack = &clubs; break;
    case ZuzezCore::Suit::diamonds: stack = &diamonds; break;
    case ZuzezCore::Suit::hearts: stack = &hearts; break;
    case ZuzezCore::Suit::sprades: stack = &spades; break;
    }
    if (!stack) ZuzezCore::Data::ThrowOutOfRange("Suit");
    switch (card.Rank) {
    case ZuzezCore::Rank::C6: return stack->c6;
    case ZuzezCore::Rank::C7: return stack->c7;
    case ZuzezCore::Rank::C8: return stack->c8;
    case ZuzezCore::Rank::C9: return stack->c9;
    case ZuzezCore::Rank::C10: return stack->c10;
    case ZuzezCore::Rank::Jack: return stack->jack;
    case ZuzezCore::Rank::Queen: return stack->queen;
    case ZuzezCore::Rank::King: return stack->king;
    case ZuzezCore::Rank::Ace: return stack->ace;
    }
    ZuzezCore::Data::ThrowOutOfRange("Rank");
}

const std::shared_ptr<Sprite>& CardImageMaster::Back() {
    static const auto back = Sprite::Whole(CardPainter::Back());
    return back;
}

} // namespace Gameplay

#include "ZuzezNet/CardData.h"

namespace ZuzezNet {

Bytes CardData::GetBytes() const {
    if (!card) return Bytes{0xFF, 0xFF};
    return Bytes{static_cast<std::uint8_t>(card->Suit), static_cast<std::uint8_t>(card->Rank)};
}

bool CardData::Equals(const AbstractData& other) const {
    const auto* that = dynamic_cast<const CardData*>(&other);
    return that && that->card == card;
}

std::size_t CardData::GetHashCode() const { return card ? std::hash<ZuzezCore::CardData>{}(*card) : 0; }

std::string_view CardData::TypeName() const { return System::TypeName<CardData>(); }

} // namespace ZuzezNet

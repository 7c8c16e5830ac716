/*
 * Writes, compares and hashes a card that may be absent.
 */
#include "ZuzezNet/CardData.h"

namespace ZuzezNet {

void CardData::WriteBytes(Bytes& out) const {
    out.push_back(card ? static_cast<std::uint8_t>(card->Suit) : 0xFF);
    out.push_back(card ? static_cast<std::uint8_t>(card->Rank) : 0xFF);
}

bool CardData::Equals(const AbstractData& other) const {
    // A record of another type gives null here and compares unequal.
    const auto* that = dynamic_cast<const CardData*>(&other);
    return that && that->card == card;
}

// Two records without a card are equal, so both must hash to 0.
std::size_t CardData::GetHashCode() const { return card ? std::hash<ZuzezCore::CardData>{}(*card) : 0; }

std::string_view CardData::TypeName() const { return System::TypeName<CardData>(); }

} // namespace ZuzezNet

/*
 * Writes a card followed by one byte for its slot, and compares two such records by both parts.
 */
#include "ZuzezNet/ThrowCardData.h"

namespace ZuzezNet {

void ThrowCardData::WriteBytes(Bytes& out) const {
    cardData.WriteBytes(out);
    out.push_back(placeId);
}

bool ThrowCardData::Equals(const AbstractData& other) const {
    // Null for a record of another type, which then counts as unequal.
    const auto* that = dynamic_cast<const ThrowCardData*>(&other);
    return that && that->cardData.Equals(cardData) && that->placeId == placeId;
}

std::string_view ThrowCardData::TypeName() const { return System::TypeName<ThrowCardData>(); }

} // namespace ZuzezNet

#include "ZuzezNet/ThrowCardData.h"

namespace ZuzezNet {

Bytes ThrowCardData::GetBytes() const {
    const std::uint8_t place[1] = {placeId};
    return Concat({cardData.GetBytes(), place});
}

bool ThrowCardData::Equals(const AbstractData& other) const {
    const auto* that = dynamic_cast<const ThrowCardData*>(&other);
    return that && that->cardData.Equals(cardData) && that->placeId == placeId;
}

std::string_view ThrowCardData::TypeName() const { return System::TypeName<ThrowCardData>(); }

} // namespace ZuzezNet

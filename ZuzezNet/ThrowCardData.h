/*
 * Pairs a card with the slot it is thrown to, as one record to send. The card is itself a record,
 * so encoding, size, equality and hash build on its own and add the slot byte.
 */
#pragma once
#include <cstdint>

#include "ZuzezNet/CardData.h"

namespace ZuzezNet {

// A card and the fight-field slot it goes to.
class ThrowCardData final : public AbstractData {
public:
    ThrowCardData(ZuzezCore::CardData cardData, std::uint8_t placeId) : cardData(cardData), placeId(placeId) {}

    // The namespace is spelled out because inside the class the name CardData means this method.
    const ZuzezNet::CardData& CardData() const { return cardData; }
    std::uint8_t PlaceId() const { return placeId; }

    Bytes GetBytes() const override { return Encoded(ZuzezNet::CardData::CardOffset + 1); }
    void WriteBytes(Bytes& out) const override;
    std::int64_t GetOffset() const override { return cardData.GetOffset() + 1; }
    bool Equals(const AbstractData& other) const override;
    // Multiplying first keeps card and slot from merely cancelling out: card hash 2 and slot 5
    // give 794 ^ 5 = 799.
    std::size_t GetHashCode() const override { return (cardData.GetHashCode() * 397) ^ placeId; }
    std::string_view TypeName() const override;

private:
    ZuzezNet::CardData cardData;
    std::uint8_t placeId;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::ThrowCardData, "ZuzezNet.ThrowCardData");

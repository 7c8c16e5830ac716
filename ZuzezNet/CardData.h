#pragma once
#include <optional>

#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// A card of the rules engine as two bytes, suit then rank; 0xFF 0xFF without a card.
class CardData final : public AbstractData {
public:
    static constexpr std::int64_t CardOffset = 2;

    explicit CardData(ZuzezCore::CardData cardData) : card(cardData) {}

    const std::optional<ZuzezCore::CardData>& Card() const { return card; }

    Bytes GetBytes() const override { return Encoded(CardOffset); }
    void WriteBytes(Bytes& out) const override;
    std::int64_t GetOffset() const override { return CardOffset; }
    bool Equals(const AbstractData& other) const override;
    std::size_t GetHashCode() const override;
    std::string_view TypeName() const override;

private:
    std::optional<ZuzezCore::CardData> card;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::CardData, "ZuzezNet.CardData");

/*
 * Pairs a played card with its player's id, the form in which slots hold attacking and defending
 * cards. Only the id is kept, so the name has to be looked up among the seats.
 */
#pragma once
#include <cstdint>
#include <string>

#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Data/PlayerIdData.h"

namespace ZuzezCore::Data {

// A card lying on the field with the id of the player who played it.
struct ThrownCard {
    ::ZuzezCore::CardData CardData;
    std::int32_t ThrowerId = 0;

    ThrownCard() = default;
    ThrownCard(::ZuzezCore::CardData cardData, std::int32_t throwerId) : CardData(cardData), ThrowerId(throwerId) {}
    // Convenience form that takes the id and drops the name.
    ThrownCard(::ZuzezCore::CardData cardData, const PlayerIdData& playerIdData)
        : CardData(cardData), ThrowerId(playerIdData.Id) {}

    bool operator==(const ThrownCard&) const = default;

    std::string ToJson() const;
    std::string ToString() const { return ToJson(); }
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::ThrownCard> {
    // Covers the thrower too, so the same card from two players counts as two values.
    std::size_t operator()(const ZuzezCore::Data::ThrownCard& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.CardData, value.ThrowerId);
    }
};

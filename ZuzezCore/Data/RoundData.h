/*
 * Bundles the state of one bout into a value that nests inside the table snapshot and the player's
 * view. Equality and hash go down through the roles and the field, so a single changed slot or
 * role makes a different value.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ZuzezCore/Data/FieldData.h"
#include "ZuzezCore/Data/RoundPlayersData.h"

namespace ZuzezCore::Data {

// One bout: its number, roles, field and the discard pile (oldest first).
struct RoundData {
    std::int32_t Index = 0;
    // These are the roles in the bout, not the seats with their hands, which are in PlayersData.
    RoundPlayersData Players;
    ::ZuzezCore::Data::FieldData FieldData;
    std::vector<::ZuzezCore::CardData> OutStackCards;

    RoundData() = default;
    // Stores the parts as given, without checking them against each other.
    RoundData(std::int32_t index, RoundPlayersData players, ::ZuzezCore::Data::FieldData fieldData,
              std::vector<::ZuzezCore::CardData> outStackCards)
        : Index(index), Players(std::move(players)), FieldData(std::move(fieldData)),
          OutStackCards(std::move(outStackCards)) {}

    bool operator==(const RoundData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::RoundData> {
    std::size_t operator()(const ZuzezCore::Data::RoundData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.Index, value.Players, value.FieldData, value.OutStackCards);
    }
};

/*
 * Holds the rules options as plain public values, stored as given with no range check. Equality
 * and the hash cover the same four fields, so equal configs share a hash and can serve as keys in
 * unordered containers. The JSON text is produced by the shared record writer.
 */
#pragma once
#include <cstdint>
#include <string>

#include "ZuzezCore/Data/Hashing.h"

namespace ZuzezCore::Data {

// The rules options of a table. The field is always built with 6 slots whatever FightFieldSlotsCount says.
struct GameConfig {
    bool Transferablility = false;
    bool AttackOne = false;
    std::int32_t MaxCardsCountPlayerShouldHave = 0;
    std::int32_t FightFieldSlotsCount = 0;

    GameConfig() = default;
    GameConfig(bool transferablility, bool attackOne, std::int32_t maxCardsCountPlayerShouldHave,
               std::int32_t fightFieldSlotsCount)
        : Transferablility(transferablility), AttackOne(attackOne),
          MaxCardsCountPlayerShouldHave(maxCardsCountPlayerShouldHave), FightFieldSlotsCount(fightFieldSlotsCount) {}

    bool operator==(const GameConfig&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::GameConfig> {
    // A new field joins the defaulted operator== by itself but must be added to this list by hand.
    std::size_t operator()(const ZuzezCore::Data::GameConfig& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.Transferablility, value.AttackOne, value.MaxCardsCountPlayerShouldHave,
                                       value.FightFieldSlotsCount);
    }
};

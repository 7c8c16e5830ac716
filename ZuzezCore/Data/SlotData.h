/*
 * Models one slot in three states: free, attacked and covered. Attack and Cover give back the next
 * state, so the caller must store the result.
 */
#pragma once
#include <optional>
#include <string>

#include "ZuzezCore/Data/ThrownCard.h"

namespace ZuzezCore::Data {

// One place of the fight field; never a defender card without an attacker card.
struct SlotData {
    std::optional<ThrownCard> AttackerCard;
    std::optional<ThrownCard> DefenderCard;

    SlotData() = default;
    // The pairing rule is checked here only; code that assigns the public fields directly must
    // keep it.
    SlotData(std::optional<ThrownCard> attackerCard, std::optional<ThrownCard> defenderCard);

    bool IsFree() const { return !AttackerCard && !DefenderCard; }
    // False for a free slot as well as for an uncovered attack.
    bool IsCovered() const { return AttackerCard && DefenderCard; }

    SlotData Attack(const ThrownCard& thrownCard) const;
    SlotData Cover(const ThrownCard& thrownCard) const;

    bool operator==(const SlotData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::SlotData> {
    std::size_t operator()(const ZuzezCore::Data::SlotData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.AttackerCard, value.DefenderCard);
    }
};

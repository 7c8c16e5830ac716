/*
 * Walks the slots until an attack or cover card matches the attempted card's rank; suits play no
 * part.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionSameCardWithRankOnField.h"

#include <fmt/format.h>

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionSameCardWithRankOnField::Valid(const AttemptThrowCard& attempt,
                                                      const PlayerViewData& view) const {
    const Rank rank = attempt.Card.Rank;
    // An empty field offers no rank to match and so ends in the failure below.
    for (const auto& slot : FieldOf(view).SlotDatas) {
        if (slot.AttackerCard && slot.AttackerCard->CardData.Rank == rank) return ValidResult::ok;
        if (slot.DefenderCard && slot.DefenderCard->CardData.Rank == rank) return ValidResult::ok;
    }
    return FailLazy([rank] { return fmt::format("Has no card with rank {0}", System::ToString(rank)); });
}

} // namespace ZuzezCore::ValidateCanAttack

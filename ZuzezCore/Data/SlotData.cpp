/*
 * Builds slots and moves them from free to attacked to covered, refusing any other step with an
 * exception. Each step returns a new slot and leaves the current one unchanged.
 */
#include "ZuzezCore/Data/SlotData.h"

#include <fmt/format.h>

#include "Common/System/Exception.h"

namespace ZuzezCore::Data {

SlotData::SlotData(std::optional<ThrownCard> attackerCard, std::optional<ThrownCard> defenderCard)
    : AttackerCard(std::move(attackerCard)), DefenderCard(std::move(defenderCard)) {
    // The message reads the members, not the parameters, because those have already been moved
    // from.
    if (DefenderCard && !AttackerCard)
        throw System::InvalidOperationException(
            fmt::format("attack {0} defend {1}", System::ToString(AttackerCard), System::ToString(DefenderCard)));
}

SlotData SlotData::Attack(const ThrownCard& thrownCard) const {
    if (!IsFree()) throw System::InvalidOperationException("Slot is not free");
    return SlotData(thrownCard, std::nullopt);
}

SlotData SlotData::Cover(const ThrownCard& thrownCard) const {
    // Tested first so that a free slot gets its own message.
    if (IsFree()) throw System::InvalidOperationException("Slot is free, nothing to cover");
    if (IsCovered()) throw System::InvalidOperationException("Slot is already covered");
    return SlotData(AttackerCard, thrownCard);
}

} // namespace ZuzezCore::Data

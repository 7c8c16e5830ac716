/*
 * Scans the field's slots and stops at the first attack card whose thrower is the main attacker.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionMainAttackerThrewCard.h"

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionMainAttackerThrewCard::Valid(const PlayerViewData& view) const {
    const int mainAttacker = RolesOf(view).MainAttacker.Id;
    // Slots without an attack card are skipped, so an empty field fails.
    for (const auto& slot : FieldOf(view).SlotDatas)
        if (slot.AttackerCard && slot.AttackerCard->ThrowerId == mainAttacker) return ValidResult::ok;
    return Fail("Main attacker did not throw card");
}

} // namespace ZuzezCore::ValidateCanAttack

/*
 * Compares the attempted card's rank with each attack card and fails at the first that differs.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionTranslateSameAttackCards.h"

#include <fmt/format.h>

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionTranslateSameAttackCards::Valid(const AttemptThrowCard& attempt,
                                                       const PlayerViewData& view) const {
    for (const auto& slot : FieldOf(view).SlotDatas) {
        // Cover cards are not looked at. For a card of rank 7, attack cards 7 and 7 pass, while 7
        // and 9 fail with the 9 reported.
        if (slot.AttackerCard && slot.AttackerCard->CardData.Rank != attempt.Card.Rank)
            return FailLazy([other = slot.AttackerCard->CardData.Rank, card = attempt.Card] {
                return fmt::format("Has not same cards on field: {0}, when try {1}", System::ToString(other),
                                   card.ToString());
            });
    }
    return ValidResult::ok;
}

} // namespace ZuzezCore::ValidateCanAttack

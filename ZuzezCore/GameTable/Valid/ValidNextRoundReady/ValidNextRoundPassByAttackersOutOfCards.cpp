/*
 * Passes when the main attacker and everyone who has passed hold no cards.
 */
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/ValidNextRoundPassByAttackersOutOfCards.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

ValidResult ValidNextRoundPassByAttackersOutOfCards::Valid(const NextRoundInput& input) const {
    const auto& roles = RoundOf(input).Players;
    // The list may include the defender, whose hand then counts too.
    for (const auto& passed : roles.PassedPlayers)
        if (!players->Data(passed).Cards.empty()) return Fail("Attackers has cards and cannot be pass to next round");
    // Checked even if he has not passed; other players who have not passed are not looked at.
    if (!players->Data(roles.MainAttacker).Cards.empty())
        return Fail("Attackers has cards and cannot be pass to next round");
    return ValidResult::ok;
}

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

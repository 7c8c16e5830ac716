/*
 * Accepts the view when its viewer is among the bout's supply attackers.
 */
#include "ZuzezCore/GameTable/Valid/ValidPass/ValidPassIsSupplyAttacker.h"

#include <fmt/format.h>

namespace ZuzezCore::GameTable::Valid::ValidPass {

ValidResult ValidPassIsSupplyAttacker::Valid(const PlayerViewData& input) const {
    // With no supply attackers in the bout, every viewer fails here.
    if (Contains(RolesOf(input).SupplyAttackers, ViewerOf(input))) return ValidResult::ok;
    return FailLazy([viewer = ViewerOf(input)] {
        return "Player is not supply attacker, pass is not allowed: " + viewer.ToJson();
    });
}

} // namespace ZuzezCore::GameTable::Valid::ValidPass

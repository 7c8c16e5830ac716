/*
 * Looks for an attacker who is still in game and has not passed, supply attackers first and the
 * main attacker last, and fails on the first one found.
 */
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/ValidNextRoundPassByAllAttackerPassedInGame.h"

#include <fmt/format.h>

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

ValidResult ValidNextRoundPassByAllAttackerPassedInGame::Valid(const NextRoundInput& input) const {
    const auto& players = PlayersOf(input);
    const auto& roles = RoundOf(input).Players;
    // Attackers who already won or left count as passed.
    for (const auto& supply : roles.SupplyAttackers)
        if (StateOf(players, supply) == PlayerState::InGame && !Contains(roles.PassedPlayers, supply))
            return FailLazy([supply] { return "Supply attacker " + supply.ToJson() + " not passed"; });
    if (StateOf(players, roles.MainAttacker) == PlayerState::InGame &&
        !Contains(roles.PassedPlayers, roles.MainAttacker))
        return FailLazy(
            [main = roles.MainAttacker] { return fmt::format("Main attacker {0} not passed", main.ToString()); });
    // Also reached without a single pass when no attacker is in game. If one supply attacker
    // passed, another left and the main attacker passed, the result is ok as well.
    return ValidResult::ok;
}

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

/*
 * Tests the separate grounds on which a round may give way to the next: cards run out, attackers
 * passed, the field is fully covered, or a main player won or disconnected. The rules read a
 * NextRoundInput, made of the players and the round; the two about cards also ask a shared Players
 * object. Some grounds exclude each other, as the main attacker cannot be Winner and Disconnected
 * at once, so they cannot all be required together.
 */
#include "ZuzezCore/Valid/Rules/NextRoundRules.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "ZuzezCore/GameTable/GamePlayers/Players.h"
#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

using namespace ::ZuzezCore::Valid;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

ValidResult ValidNextRoundAnyCardOnField::Valid(const NextRoundInput& input) const {
    return RoundOf(input).FieldData.IsAllFree() ? Fail("Whole field is free") : ValidResult::ok;
}

ValidResult ValidNextRoundMainAttackerIsWinner::Valid(const NextRoundInput& input) const {
    return StateOf(PlayersOf(input), RoundOf(input).Players.MainAttacker) == PlayerState::Winner
               ? ValidResult::ok
               : Fail("Main attack is not winner");
}

// The pointer goes through EnsureNotNull at construction because Valid uses it without a test.
// Shared ownership keeps the Players object alive as long as the rule, and hands are asked for
// anew on each call.
ValidNextRoundPassByAttackersOutOfCards::ValidNextRoundPassByAttackersOutOfCards(
    std::shared_ptr<const GamePlayers::Players> players)
    : players(EnsureNotNull(std::move(players), "players")) {}

ValidResult ValidNextRoundPassByAttackersOutOfCards::Valid(const NextRoundInput& input) const {
    const auto& roles = RoundOf(input).Players;
    // Covers the passed players and then the main attacker, whether he has passed or not. A supply
    // attacker who has not passed is not asked, and with nobody passed the main attacker alone
    // decides.
    for (const auto& passed : roles.PassedPlayers)
        if (players->HasCards(passed)) return Fail("Attackers has cards and cannot be pass to next round");
    if (players->HasCards(roles.MainAttacker)) return Fail("Attackers has cards and cannot be pass to next round");
    return ValidResult::ok;
}

ValidNextRoundPassByDefendersOutOfCards::ValidNextRoundPassByDefendersOutOfCards(
    std::shared_ptr<const GamePlayers::Players> players)
    : players(EnsureNotNull(std::move(players), "players")) {}

ValidResult ValidNextRoundPassByDefendersOutOfCards::Valid(const NextRoundInput& input) const {
    return !players->HasCards(RoundOf(input).Players.Defender)
               ? ValidResult::ok
               : Fail("Defender has cards and cannot be reason for next round");
}

ValidResult ValidNextRoundPassByAllAttackerPassedInGame::Valid(const NextRoundInput& input) const {
    const auto& players = PlayersOf(input);
    const auto& roles = RoundOf(input).Players;
    // Attackers who already won or left count as passed.
    for (const auto& supply : roles.SupplyAttackers)
        if (StateOf(players, supply) == PlayerState::InGame && !Contains(roles.PassedPlayers, supply))
            return FailLazy([supply = IdCopy(supply)] { return "Supply attacker " + supply.ToJson() + " not passed"; });
    if (StateOf(players, roles.MainAttacker) == PlayerState::InGame &&
        !Contains(roles.PassedPlayers, roles.MainAttacker))
        return FailLazy([main = IdCopy(roles.MainAttacker)] {
            return fmt::format("Main attacker {0} not passed", main.ToString());
        });
    return ValidResult::ok;
}

ValidResult ValidNextRoundMainAttackerDisconnected::Valid(const NextRoundInput& input) const {
    // Only Disconnected counts; a main attacker who has won is the matter of
    // ValidNextRoundMainAttackerIsWinner.
    return StateOf(PlayersOf(input), RoundOf(input).Players.MainAttacker) == PlayerState::Disconnected
               ? ValidResult::ok
               : Fail("Main Attacker Not Disconnected");
}

ValidResult ValidNextRoundDefenderDisconnected::Valid(const NextRoundInput& input) const {
    return StateOf(PlayersOf(input), RoundOf(input).Players.Defender) == PlayerState::Disconnected
               ? ValidResult::ok
               : Fail("Defender Not Disconnected");
}

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

namespace ZuzezCore::ValidNextRoundReady {

using namespace ::ZuzezCore::Valid;

ValidResult ValidNextRoundPassByFullCoveredField::Valid(const NextRoundInput& input) const {
    const auto& field = RoundOf(input).FieldData;
    // Tested first, so a field with both an open card and a free slot reports the open card. The
    // second test is what demands that the field be full and not merely covered.
    if (!field.IsAllCardsCovered()) return Fail("Cards on field are not covered");
    if (field.IsAnySlotFree()) return Fail("Some slots are free");
    return ValidResult::ok;
}

} // namespace ZuzezCore::ValidNextRoundReady

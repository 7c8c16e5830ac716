/*
 * Tests whether the defender has passed, both for pass rules and for end-of-bout rules. Both
 * inputs are reduced to the bout's roles, so the two uses cannot disagree on the same roles.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

// The defender is among the passed players: he has given up.
class ValidOnDefenderPass final : public IValidPass, public ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidOnDefenderPass")
    ValidResult Valid(const RoundPlayersData& roles) const {
        return Contains(roles.PassedPlayers, roles.Defender) ? ValidResult::ok : Fail("Defender has not passed");
    }
    // The viewer does not matter here: an attacker's view passes as well once the defender has
    // passed.
    ValidResult Valid(const PlayerViewData& input) const override { return Valid(RolesOf(input)); }
    ValidResult Valid(const NextRoundInput& input) const override { return Valid(RoundOf(input).Players); }
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass

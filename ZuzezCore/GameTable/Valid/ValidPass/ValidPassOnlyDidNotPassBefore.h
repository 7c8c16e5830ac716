/*
 * Refuses a pass from a player already on the bout's list of passed players. A view is first
 * reduced to its viewer and roles, so both overloads share one test.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

// A player passes at most once per bout.
class ValidPassOnlyDidNotPassBefore final : public IValidPass, public IValid<PlayerAndRoles> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassOnlyDidNotPassBefore")
    ValidResult Valid(const PlayerViewData& input) const override {
        return Valid(PlayerAndRoles(ViewerOf(input), RolesOf(input)));
    }
    ValidResult Valid(const PlayerAndRoles& input) const override {
        // Element 0 is the player and element 1 the roles. Finding the player is the failure here,
        // so an empty list lets anyone pass.
        return Contains(std::get<1>(input).PassedPlayers, std::get<0>(input)) ? Fail("Player already passed")
                                                                              : ValidResult::ok;
    }
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass

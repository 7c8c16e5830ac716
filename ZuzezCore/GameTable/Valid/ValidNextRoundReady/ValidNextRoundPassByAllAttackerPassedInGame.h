/*
 * Declares the check that no attacker still in game has yet to pass. Roles and passes come from
 * the bout, states from the player list, and the defender's own pass is not asked for.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

class ValidNextRoundPassByAllAttackerPassedInGame final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundPassByAllAttackerPassedInGame")
    ValidResult Valid(const NextRoundInput& input) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

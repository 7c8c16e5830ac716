/*
 * Declares the check that the viewer is a supply attacker. The main attacker is held in a separate
 * role, which this check does not consult; ValidPassIsAttacker joins the two.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

class ValidPassIsSupplyAttacker final : public IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassIsSupplyAttacker")
    ValidResult Valid(const PlayerViewData& input) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass

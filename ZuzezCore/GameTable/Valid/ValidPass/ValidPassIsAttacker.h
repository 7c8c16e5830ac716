/*
 * Accepts a pass from either kind of attacker by joining the two role checks with an Or, so one
 * match is enough.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/ValidPassIsMainAttacker.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/ValidPassIsSupplyAttacker.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

// The viewer is the main attacker or a supply attacker.
class ValidPassIsAttacker final : public IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassIsAttacker")
    ValidPassIsAttacker()
        : valid(std::vector<Item>{std::make_shared<ValidPassIsMainAttacker>(),
                                  std::make_shared<ValidPassIsSupplyAttacker>()}) {}
    // A main attacker passes through the first check and a supply attacker through the second; a
    // viewer with neither role, such as the defender, fails both.
    ValidResult Valid(const PlayerViewData& input) const override { return valid.Valid(input); }

private:
    // Built once in the constructor and reused for each call.
    IValid<PlayerViewData>::Or valid;
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass

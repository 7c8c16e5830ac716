/*
 * Passes when at least one slot of the bout's field is taken, so a bout in which nothing lies on
 * the table does not meet this condition.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

class ValidNextRoundAnyCardOnField final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundAnyCardOnField")
    ValidResult Valid(const NextRoundInput& input) const override {
        // One card is enough, covered or not; the passes and the players' hands are not looked at.
        return RoundOf(input).FieldData.IsAllFree() ? Fail("Whole field is free") : ValidResult::ok;
    }
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

/*
 * Declares the bounds check on the slot a defender picks. It looks at the number of slots alone:
 * an empty or already covered slot within the range still passes, so those cases are not decided
 * here.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidDefense {

// The place is a slot of the field.
class ValidDefenseIndexInField final : public IValidDefense {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidDefense.ValidDefenseIndexInField")
    ValidResult Valid(const DefenseInput& input) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidDefense

/*
 * Lets a bout end once the field is both fully covered and out of free slots, testing coverage
 * first.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidNextRoundReady {

// Six covered pairs: the attack cannot go on.
class ValidNextRoundPassByFullCoveredField final : public GameTable::Valid::ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidNextRoundReady.ValidNextRoundPassByFullCoveredField")
    ValidResult Valid(const NextRoundInput& input) const override {
        const auto& field = RoundOf(input).FieldData;
        if (!field.IsAllCardsCovered()) return Fail("Cards on field are not covered");
        // Needed because coverage looks only at slots that hold a card: three covered pairs beside
        // three empty slots get past the first test and are refused here.
        if (field.IsAnySlotFree()) return Fail("Some slots are free");
        return ValidResult::ok;
    }
};

} // namespace ZuzezCore::ValidNextRoundReady

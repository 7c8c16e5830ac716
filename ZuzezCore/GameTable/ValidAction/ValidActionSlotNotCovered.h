#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::ValidAction {

// The slot to cover is not covered yet. Reads the slot without a range test of its own.
class ValidActionSlotNotCovered final : public GameTable::Valid::ValidDefense::IValidDefense {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.ValidActionSlotNotCovered")
    ValidResult Valid(const DefenseInput& input) const override {
        return SlotAt(FieldOf(ViewOf(input)), PlaceOf(input)).IsCovered() ? Fail("Slot is covered") : ValidResult::ok;
    }
};

} // namespace ZuzezCore::GameTable::ValidAction

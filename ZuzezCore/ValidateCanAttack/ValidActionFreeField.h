/*
 * Accepts a move only onto an empty field, and offers the same check for a bare field.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// No card lies on the field.
class ValidActionFreeField final : public IValidAction, public IValid<FieldData> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionFreeField")
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData& gameplayData) const override {
        // Drops the move and passes on the view's field, so both interfaces share one check and
        // one text.
        return Valid(FieldOf(gameplayData));
    }
    ValidResult Valid(const FieldData& field) const override {
        // The capture copies the whole field, but only on refusal; the text may be built after the
        // caller's field is gone.
        return field.IsAllFree() ? ValidResult::ok
                                 : FailLazy([field] { return "Field is not free " + field.ToJson(); });
    }
};

} // namespace ZuzezCore::ValidateCanAttack

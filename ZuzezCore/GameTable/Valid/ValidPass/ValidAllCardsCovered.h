/*
 * Tests that no attack card is left open, for whichever of five inputs a rule tree works on. The
 * overloads pick the field out of a view, a cover attempt or a bout and pass it to the FieldData
 * overload, which alone decides.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

// Every slot that holds a card is covered; an empty field passes. Every shape reduces to the field.
class ValidAllCardsCovered final : public IValidPass,
                                   public IValid<FieldData>,
                                   public ValidateCanAttack::IValidAction,
                                   public ValidDefense::IValidDefense,
                                   public ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidAllCardsCovered")
    ValidResult Valid(const FieldData& field) const override;
    ValidResult Valid(const PlayerViewData& input) const override { return Valid(FieldOf(input)); }
    // The attempted card is ignored; the field is judged as it lies before the move.
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData& gameplayData) const override {
        return Valid(FieldOf(gameplayData));
    }
    // The chosen slot is ignored too: one open card elsewhere fails the check.
    ValidResult Valid(const DefenseInput& input) const override { return Valid(FieldOf(ViewOf(input))); }
    // Uses the bout's own field, as this input carries no player's view.
    ValidResult Valid(const NextRoundInput& input) const override { return Valid(RoundOf(input).FieldData); }
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass

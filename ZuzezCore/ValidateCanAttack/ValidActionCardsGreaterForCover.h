#pragma once
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// The card beats the slot's attack card under the view's trump. An error of the judge becomes the Error's
// own error object.
class ValidActionCardsGreaterForCover final : public GameTable::Valid::ValidDefense::IValidDefense,
                                              public IValid<CoverDetails> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionCardsGreaterForCover")
    ValidResult Valid(const DefenseInput& input) const override;
    ValidResult Valid(const CoverDetails& input) const override;

private:
    CardJudge::Universal judge;
};

} // namespace ZuzezCore::ValidateCanAttack

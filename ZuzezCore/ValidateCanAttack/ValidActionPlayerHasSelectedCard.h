#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// The actor holds the card. The view must be the actor's own: "Position is not from thrower" otherwise.
class ValidActionPlayerHasSelectedCard final : public IValidAction,
                                               public GameTable::Valid::ValidDefense::IValidDefense {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionPlayerHasSelectedCard")
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override;
    ValidResult Valid(const DefenseInput& input) const override { return Valid(AttemptOf(input), ViewOf(input)); }
};

} // namespace ZuzezCore::ValidateCanAttack

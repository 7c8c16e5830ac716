/*
 * Declares a move rule that picks out the defender and leaves the count to a rule that works for
 * any player.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"
#include "ZuzezCore/ValidateCanAttack/ValidActionPlayerHasEnoughCardForOneMore.h"

namespace ZuzezCore::ValidateCanAttack {

// The defender can cover one more card.
class ValidActionDefenderHasEnoughCardsForOneMore final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionDefenderHasEnoughCardsForOneMore")
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override;

private:
    // Held by value, so it lives and dies with this rule and there is no null to check.
    ValidActionPlayerHasEnoughCardForOneMore inner;
};

} // namespace ZuzezCore::ValidateCanAttack

/*
 * Finds the player next in game after the actor and gives him, with the present field, to the
 * one-more-card check.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"
#include "ZuzezCore/ValidateCanAttack/ValidActionPlayerHasEnoughCardForOneMore.h"

namespace ZuzezCore::ValidateCanAttack {

// The player who would defend after the transfer can cover one more card.
class ValidActionNextPlayerHasEnoughCardsForTranslate final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionNextPlayerHasEnoughCardsForTranslate")
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override {
        // The field is read as it lies before the transfer, and the inner check leaves room for
        // the transferred card: with 2 uncovered cards the next player needs at least 3.
        return inner.Valid(FieldAndPlayer(FieldOf(gameplayData), gameplayData.NextInGame(attemptThrowCard.Actor)));
    }

private:
    ValidActionPlayerHasEnoughCardForOneMore inner;
};

} // namespace ZuzezCore::ValidateCanAttack

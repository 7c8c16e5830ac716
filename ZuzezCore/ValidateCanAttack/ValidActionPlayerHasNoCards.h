/*
 * Passes when the actor is the viewer and the viewer's own hand is empty, checked in that order.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// The mover, judged on his own view, has played out his hand.
class ValidActionPlayerHasNoCards final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionPlayerHasNoCards")
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override {
        // `MyCards` is the viewer's hand, so it says something about the actor only if the two are
        // the same. A mismatch is returned as a failure here, while
        // ValidActionPlayerHasSelectedCard throws for it.
        if (ViewerOf(gameplayData) != attemptThrowCard.Actor)
            return FailLazy([actor = attemptThrowCard.Actor] { return "Actor is not " + actor.ToJson(); });
        if (!gameplayData.MeViewData.MyCards.empty())
            return FailLazy([actor = attemptThrowCard.Actor] { return "Player has cards, " + actor.ToJson(); });
        return ValidResult::ok;
    }
};

} // namespace ZuzezCore::ValidateCanAttack

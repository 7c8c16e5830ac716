/*
 * Accepts a move only when the deck has nothing more to give, whichever card is tried.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// Nothing is left to draw: no hidden card and no trump card.
class ValidActionDeckEmpty final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionDeckEmpty")
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData& gameplayData) const override {
        // HasNext is the opposite of the rule, hence the failure on true; the text is fixed, so
        // plain Fail is enough.
        return gameplayData.DeckData.HasNext() ? Fail("Deck is not empty") : ValidResult::ok;
    }
};

} // namespace ZuzezCore::ValidateCanAttack

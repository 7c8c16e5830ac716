/*
 * Gives one check two entrances: a throw attempt with its view, or a ready pair of player and
 * roles. The first is reduced to the second, so the comparison is written once.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// The actor is the bout's main attacker.
class ValidActionIsMainAttacker final : public IValidAction, public IValid<PlayerAndRoles> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionIsMainAttacker")
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override {
        // Only the actor is taken from the attempt; the card has no influence.
        return Valid(PlayerAndRoles(attemptThrowCard.Actor, RolesOf(gameplayData)));
    }
    ValidResult Valid(const PlayerAndRoles& input) const override;
};

} // namespace ZuzezCore::ValidateCanAttack

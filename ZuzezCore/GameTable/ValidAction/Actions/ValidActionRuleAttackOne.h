/*
 * Compares the attempt's actor with the roles in the view, under an option fixed at construction,
 * and refuses other players until the main attacker stands among the passed ones.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::ValidAction::Actions {

// With the AttackOne option only the main attacker adds cards until he has passed.
class ValidActionRuleAttackOne final : public ValidateCanAttack::IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.Actions.ValidActionRuleAttackOne")
    explicit ValidActionRuleAttackOne(bool attackOne) : attackOne(attackOne) {}
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override {
        const auto& roles = RolesOf(gameplayData);
        // One true condition is enough. With the option on and A as main attacker, B is refused
        // until PassedPlayers holds A; the defender is not singled out here.
        if (!attackOne || attemptThrowCard.Actor == roles.MainAttacker ||
            Contains(roles.PassedPlayers, roles.MainAttacker))
            return ValidResult::ok;
        return Fail("Main attacker did not pass");
    }

private:
    bool attackOne;
};

} // namespace ZuzezCore::GameTable::ValidAction::Actions

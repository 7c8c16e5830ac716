/*
 * Compares the actor with the main attacker and leaves the text of a refusal to a lambda.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionIsMainAttacker.h"

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionIsMainAttacker::Valid(const PlayerAndRoles& input) const {
    const auto& [actor, roles] = input;
    if (actor == roles.MainAttacker) return ValidResult::ok;
    // The lambda holds its own copies, so it does not depend on `input`.
    return FailLazy([actor = actor, main = roles.MainAttacker] {
        return "Actor is not main attacker: " + actor.ToJson() + " : real main attacker " + main.ToJson();
    });
}

} // namespace ZuzezCore::ValidateCanAttack

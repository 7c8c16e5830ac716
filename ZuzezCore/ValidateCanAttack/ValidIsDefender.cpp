/*
 * Compares the actor with the defender named in the view's roles; the attempted card is not
 * considered.
 */
#include "ZuzezCore/ValidateCanAttack/ValidIsDefender.h"

#include <fmt/format.h>

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidIsDefender::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    if (attempt.Actor == RolesOf(view).Defender) return ValidResult::ok;
    // The actor is copied into the lambda for later formatting.
    return FailLazy([actor = attempt.Actor] { return fmt::format("Player is not defender: {0}", actor.ToString()); });
}

} // namespace ZuzezCore::ValidateCanAttack

/*
 * Accepts the view when its viewer is the bout's main attacker.
 */
#include "ZuzezCore/GameTable/Valid/ValidPass/ValidPassIsMainAttacker.h"

#include <fmt/format.h>

namespace ZuzezCore::GameTable::Valid::ValidPass {

ValidResult ValidPassIsMainAttacker::Valid(const PlayerViewData& input) const {
    if (ViewerOf(input) == RolesOf(input).MainAttacker) return ValidResult::ok;
    // Holds a copy of the viewer, so the text can be built without the input.
    return FailLazy([viewer = ViewerOf(input)] {
        return fmt::format("Player is not main attacker, pass is not allowed: {0}", viewer.ToString());
    });
}

} // namespace ZuzezCore::GameTable::Valid::ValidPass

/*
 * Accepts the view when its viewer is the bout's defender.
 */
#include "ZuzezCore/GameTable/Valid/ValidPass/ValidPassIsDefender.h"

#include <fmt/format.h>

namespace ZuzezCore::GameTable::Valid::ValidPass {

ValidResult ValidPassIsDefender::Valid(const PlayerViewData& input) const {
    if (ViewerOf(input) == RolesOf(input).Defender) return ValidResult::ok;
    // The viewer is copied into the lambda, so the text does not rely on the input still existing.
    return FailLazy([viewer = ViewerOf(input)] {
        return fmt::format("Player is not defender, pass is not allowed: {0}", viewer.ToString());
    });
}

} // namespace ZuzezCore::GameTable::Valid::ValidPass

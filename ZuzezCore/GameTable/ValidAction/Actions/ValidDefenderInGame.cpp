/*
 * Checks the defender's state for two kinds of input, a view and a pair of players and roles, and
 * words both refusals the same way.
 */
#include "ZuzezCore/GameTable/ValidAction/Actions/ValidDefenderInGame.h"

#include <fmt/format.h>

namespace ZuzezCore::GameTable::ValidAction::Actions {

namespace {
ValidResult NotInGame(const PlayerIdData& defender) {
    // The id is captured by value, so the text can be built after the view or roles it came from
    // are gone.
    return FailLazy([defender] { return fmt::format("Defender not in game: {0}", defender.ToString()); });
}
} // namespace

ValidResult ValidDefenderInGame::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    const auto& defender = RolesOf(view).Defender;
    return InGame(view, defender) ? ValidResult::ok : NotInGame(defender);
}

ValidResult ValidDefenderInGame::Valid(const PlayersAndRoles& input) const {
    const auto& defender = std::get<1>(input).Defender;
    return StateOf(std::get<0>(input), defender) == PlayerState::InGame ? ValidResult::ok : NotInGame(defender);
}

} // namespace ZuzezCore::GameTable::ValidAction::Actions

/*
 * Counts the players whose state is InGame to tell whether the game still goes on.
 */
#include "ZuzezCore/GameTable/Valid/ValidGameFinish/ValidGameNotFinished.h"

#include <algorithm>

namespace ZuzezCore::GameTable::Valid::ValidGameFinish {

ValidResult ValidGameNotFinished::Valid(const PlayersData& players) const {
    const auto inGame = std::count_if(players.All.begin(), players.All.end(),
                                      [](const auto& p) { return p.PlayerState == PlayerState::InGame; });
    // Two players in game pass; one survivor, or an empty list, fails.
    return inGame > 1 ? ValidResult::ok : Fail("Game is finished");
}

} // namespace ZuzezCore::GameTable::Valid::ValidGameFinish

/*
 * Finds the defender's entry among the players in game and lets the inner rule judge it together
 * with the field.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionDefenderHasEnoughCardsForOneMore.h"

#include <algorithm>

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionDefenderHasEnoughCardsForOneMore::Valid(const AttemptThrowCard&,
                                                               const PlayerViewData& view) const {
    const auto& inGame = view.AllPlayersInGame;
    // The search below would also fail on an empty list; this test only gives that case its own
    // message. Both cases throw instead of refusing.
    if (inGame.empty()) throw System::InvalidOperationException("No players in game");
    const auto& defender = RolesOf(view).Defender;
    auto entry = std::find_if(inGame.begin(), inGame.end(),
                              [&](const PrivatePlayerData& p) { return p.PlayerIdData == defender; });
    if (entry == inGame.end()) throw System::InvalidOperationException("No defender in game");
    return inner.Valid(FieldAndPlayer(FieldOf(view), *entry));
}

} // namespace ZuzezCore::ValidateCanAttack

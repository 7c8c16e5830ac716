#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::ValidAction::Actions {

// The bout's defender is still in game.
class ValidDefenderInGame final : public ValidateCanAttack::IValidAction, public IValid<PlayersAndRoles> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.Actions.ValidDefenderInGame")
    ValidResult Valid(const AttemptThrowCard& attemptThrowCard, const PlayerViewData& gameplayData) const override;
    // By the defender's state in the players; "Player not found" when no player has his id.
    ValidResult Valid(const PlayersAndRoles& input) const override;
};

} // namespace ZuzezCore::GameTable::ValidAction::Actions

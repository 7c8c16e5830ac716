/*
 * Passes when the bout's main attacker has left the game, a condition that does not depend on
 * passes or on cards.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

class ValidNextRoundMainAttackerDisconnected final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundMainAttackerDisconnected")
    ValidResult Valid(const NextRoundInput& input) const override {
        // The bout tells who the main attacker is and the player list tells his state, so both
        // halves of the input are needed. Any state but Disconnected fails.
        return StateOf(PlayersOf(input), RoundOf(input).Players.MainAttacker) == PlayerState::Disconnected
                   ? ValidResult::ok
                   : Fail("Main Attacker Not Disconnected");
    }
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

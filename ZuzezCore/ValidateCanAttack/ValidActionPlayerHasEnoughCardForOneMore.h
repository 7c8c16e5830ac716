/*
 * Weighs a player's card count against the uncovered cards on the field, both supplied by the
 * caller as a pair.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// The player can cover one more card than lies uncovered.
class ValidActionPlayerHasEnoughCardForOneMore final : public IValid<FieldAndPlayer> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionPlayerHasEnoughCardForOneMore")
    ValidResult Valid(const FieldAndPlayer& input) const override {
        const auto& [field, player] = input;
        // Strictly less, to leave room for the added card: 2 uncovered against 3 held passes, 2
        // against 2 fails. An empty hand fails even when nothing is uncovered.
        if (field.UncoveredCardCount() < player.CardCount) return ValidResult::ok;
        return FailLazy([id = player.PlayerIdData] { return "Player have not enough cards " + id.ToJson(); });
    }
};

} // namespace ZuzezCore::ValidateCanAttack

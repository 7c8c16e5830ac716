/*
 * Passes when the bout's defender has an empty hand, whether or not anyone has passed. The input
 * tells who defends, and the cards are read from the seats given at construction.
 */
#pragma once
#include <memory>

#include "ZuzezCore/GameTable/GamePlayers/Players.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

class ValidNextRoundPassByDefendersOutOfCards final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundPassByDefendersOutOfCards")
    explicit ValidNextRoundPassByDefendersOutOfCards(std::shared_ptr<const GamePlayers::Players> players)
        : players(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(players), "players")) {}
    ValidResult Valid(const NextRoundInput& input) const override {
        // One card left in the hand is enough to fail.
        return players->Data(RoundOf(input).Players.Defender).Cards.empty()
                   ? ValidResult::ok
                   : Fail("Defender has cards and cannot be reason for next round");
    }

private:
    // Shared with the table, so the answer follows the hands as they change; the seats must belong
    // to the game whose bouts are judged.
    std::shared_ptr<const GamePlayers::Players> players;
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

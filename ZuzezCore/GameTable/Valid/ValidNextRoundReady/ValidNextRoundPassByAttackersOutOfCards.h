/*
 * Declares the end-of-bout check that the attackers have run out of cards. The bout input supplies
 * the roles and the list of passed players, while the hands are looked up in the seats given at
 * construction.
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

class ValidNextRoundPassByAttackersOutOfCards final : public IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidNextRoundReady.ValidNextRoundPassByAttackersOutOfCards")
    explicit ValidNextRoundPassByAttackersOutOfCards(std::shared_ptr<const GamePlayers::Players> players)
        : players(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(players), "players")) {}
    ValidResult Valid(const NextRoundInput& input) const override;

    // Read from the live seats, not from the bout input.

private:
    // These must be the seats of the same game as the input, since players named by the bout are
    // looked up here.
    std::shared_ptr<const GamePlayers::Players> players;
};

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady

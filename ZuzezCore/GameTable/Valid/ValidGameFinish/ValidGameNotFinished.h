/*
 * Answers whether the game still goes on for four kinds of input, so one rule can serve in attack,
 * cover and end-of-bout checks. Inputs that carry the full player list are counted by state, while
 * those that carry a player's view use the size of its in-game list.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidGameFinish {

// More than one player is still in game.
class ValidGameNotFinished final : public IValid<PlayersData>,
                                   public ValidateCanAttack::IValidAction,
                                   public ValidDefense::IValidDefense,
                                   public ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidGameFinish.ValidGameNotFinished")
    ValidResult Valid(const PlayersData& players) const override;
    ValidResult Valid(const NextRoundInput& input) const override { return Valid(PlayersOf(input)); }
    // The attempted card plays no part in the answer.
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData& gameplayData) const override {
        return Running(gameplayData);
    }
    ValidResult Valid(const DefenseInput& input) const override { return Running(ViewOf(input)); }

private:
    // No state is tested here: the list's size is taken as the number of players in game, so 2
    // passes and 1 fails.
    static ValidResult Running(const PlayerViewData& view) {
        return view.AllPlayersInGame.size() > 1 ? ValidResult::ok : Fail("Game is finished");
    }
};

} // namespace ZuzezCore::GameTable::Valid::ValidGameFinish

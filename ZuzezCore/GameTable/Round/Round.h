#pragma once
#include <memory>
#include <vector>

#include "ZuzezCore/GameTable/GamePlayers/Players.h"
#include "ZuzezCore/GameTable/Outstacks/IOutStack.h"
#include "ZuzezCore/GameTable/Round/IRound.h"
#include "ZuzezCore/IFightField.h"

namespace ZuzezCore::GameTable::Round {

// One bout: carries out the moves on the seats and the field; it does not judge them. Every move checks
// what can fail before it changes anything, so a refused move leaves the bout, the hands and the field as
// they were.
class Round final : public IRound {
public:
    struct PlayerPositions {
        Data::PlayerIdData mainAttacker;
        std::vector<Data::PlayerIdData> supplyAttackers;
        Data::PlayerIdData defender;

        // Supply attackers, then the main attacker and the defender.
        std::vector<Data::PlayerIdData> All() const;
        bool operator==(const PlayerPositions&) const = default;
    };

    Round(int index, std::shared_ptr<GamePlayers::Players> players, std::shared_ptr<IFightField> fightField,
          std::shared_ptr<Outstacks::IOutStack> outStack, PlayerPositions playerPositions,
          std::vector<Data::PlayerIdData> passedPlayers = {});

    Data::RoundData CurrentData() const override;
    void Attack(const AttemptThrowCard& attemptThrowCard, const Data::GameplayData& gameplayData) override;
    void Defend(const AttemptThrowCard& attemptThrowCard, int place, const Data::GameplayData& gameplayData) override;
    void Translate(const AttemptThrowCard& attemptThrowCard, const Data::GameplayData& gameplayData) override;
    void Pass(const Data::PlayerIdData& playerIdData, const Data::GameplayData& gameplayData) override;
    void Finish() override;

private:
    // A new card cancels every attacker's pass; a defender who gave up stays given up.
    void ExcludeAllPassersButDefender();
    Data::PlayerIdData Reread(const Data::PlayerIdData& id) const;

    int index;
    std::shared_ptr<GamePlayers::Players> players;
    std::shared_ptr<IFightField> fightField;
    std::shared_ptr<Outstacks::IOutStack> outStack;
    PlayerPositions playerPositions;
    std::vector<Data::PlayerIdData> passedPlayers;
};

} // namespace ZuzezCore::GameTable::Round

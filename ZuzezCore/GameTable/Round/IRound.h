#pragma once
#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace ZuzezCore::GameTable::Round {

// One bout. Each move also receives the table's snapshot taken before it.
class IRound {
public:
    virtual ~IRound() = default;
    virtual Data::RoundData CurrentData() const = 0;
    virtual void Attack(const AttemptThrowCard& attemptThrowCard, const Data::GameplayData& gameplayData) = 0;
    virtual void Defend(const AttemptThrowCard& attemptThrowCard, int place,
                        const Data::GameplayData& gameplayData) = 0;
    virtual void Translate(const AttemptThrowCard& attemptThrowCard, const Data::GameplayData& gameplayData) = 0;
    virtual void Pass(const Data::PlayerIdData& playerIdData, const Data::GameplayData& gameplayData) = 0;
    // Settles the field's cards: to the defender when he took, else to the discard pile.
    virtual void Finish() = 0;
};

} // namespace ZuzezCore::GameTable::Round

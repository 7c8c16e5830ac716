#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/Data/Player/PlayerGameplayData.h"

namespace ZuzezCore::FirstAttackers {

// The holder of the weakest trump opens the game.
class FirstAttacker {
public:
    // Picks an index below the given count; used when nobody holds a trump.
    using Pick = std::function<std::size_t(std::size_t count)>;

    explicit FirstAttacker(CardJudge cardJudge);
    FirstAttacker(CardJudge cardJudge, Pick pick);

    // The first attacker; `attackersWeakestTrump` is his weakest trump, absent when nobody holds one (the
    // attacker is then drawn at random).
    Data::PlayerIdData PlayerId(const std::vector<Data::Player::PlayerGameplayData>& players,
                                std::optional<CardData>& attackersWeakestTrump) const;

private:
    CardJudge cardJudge;
    Pick pick;
};

} // namespace ZuzezCore::FirstAttackers

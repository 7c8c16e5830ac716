#pragma once
// The input shapes of the rule trees. Parts of a view are passed by reference: a rule never changes
// its input and never keeps it.
#include <tuple>

#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"

namespace ZuzezCore::Valid {

using Data::Game::Players::View::PlayerViewData;

// (attempt, place, the actor's view)
using DefenseInput = std::tuple<const AttemptThrowCard&, int, const PlayerViewData&>;
// (all players, the current bout)
using NextRoundInput = std::tuple<const Data::Players::PlayersData&, const Data::RoundData&>;

} // namespace ZuzezCore::Valid

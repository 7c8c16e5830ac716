#pragma once
// The input shapes of the rule trees. Parts of a view are passed by reference: a rule never changes
// its input and never keeps it.
#include <tuple>

#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Cards/Suit.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"
#include "ZuzezCore/GameTable/Valid/ValidResult.h"

namespace ZuzezCore::Valid {

using ValidResult = GameTable::Valid::ValidResult;
using PlayerViewData = Data::Game::Players::View::PlayerViewData;

// (attempt, place, the actor's view)
using DefenseInput = std::tuple<const AttemptThrowCard&, int, const PlayerViewData&>;
// (all players, the current bout)
using NextRoundInput = std::tuple<const Data::Players::PlayersData&, const Data::RoundData&>;
// (field, one player's entry in AllPlayersInGame)
using FieldAndPlayer = std::tuple<const Data::FieldData&, const Data::Players::PrivatePlayerData&>;
// (card, place, field, trump suit)
using CoverDetails = std::tuple<CardData, int, const Data::FieldData&, Suit>;
// (all players, the bout's roles)
using PlayersAndRoles = std::tuple<const Data::Players::PlayersData&, const Data::RoundPlayersData&>;
// (the actor or viewer, the bout's roles)
using PlayerAndRoles = std::tuple<const Data::PlayerIdData&, const Data::RoundPlayersData&>;

} // namespace ZuzezCore::Valid

/*
 * Builds one player's view of a game snapshot and finds who follows whom in it. The constructor
 * walks the seats once, sorting them into the others and those still in game; a seat can land in
 * both lists. NextInGame then treats the in-game list as a ring, so it depends on the seat order
 * kept by that walk.
 */
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"

#include <fmt/format.h>

#include "Common/System/Exception.h"

namespace ZuzezCore::Data::Game::Players::View {

using ::ZuzezCore::Data::Players::PlayerState;

PlayerViewData::PlayerViewData(const PlayerIdData& me, const GameplayData& gameplayData)
    : MeViewData(gameplayData.Players.WithId(me.Id)), RoundData(gameplayData.RoundData),
      DeckData(gameplayData.DeckData), NextRoundReady(gameplayData.NextRoundReady), GameOver(gameplayData.IsGameEnded) {
    const auto& all = gameplayData.Players.All;
    EnemiesViewData.reserve(all.size());
    AllPlayersInGame.reserve(all.size());
    for (const auto& entry : all) {
        if (entry.PlayerId != me) EnemiesViewData.emplace_back(entry);
        // The viewer is not left out here, since NextInGame must be able to find any seat still
        // playing.
        if (entry.PlayerState == PlayerState::InGame) AllPlayersInGame.emplace_back(entry);
    }
    OrderedWinners.reserve(gameplayData.Players.OrderedWinners.size());
    for (const auto& entry : gameplayData.Players.OrderedWinners)
        OrderedWinners.emplace_back(entry);
}

const PlayerViewData::Private& PlayerViewData::NextInGame(const PlayerIdData& playerId) const {
    // With a single entry the ring would lead back to the same player, so this is refused before
    // the search.
    if (AllPlayersInGame.size() < 2)
        throw System::InvalidOperationException(fmt::format("Player is single, no next: {0}", playerId.ToString()));
    for (std::size_t i = 0; i < AllPlayersInGame.size(); ++i)
        if (AllPlayersInGame[i].PlayerIdData == playerId) return AllPlayersInGame[(i + 1) % AllPlayersInGame.size()];
    throw System::InvalidOperationException(fmt::format("Player not in game: {0}", playerId.ToString()));
}

} // namespace ZuzezCore::Data::Game::Players::View

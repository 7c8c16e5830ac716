#pragma once
#include <string>
#include <vector>

#include "ZuzezCore/Data/GameplayData.h"
#include "ZuzezCore/Data/Players/MeViewData.h"
#include "ZuzezCore/Data/Players/PrivatePlayerData.h"
#include "ZuzezCore/Data/PrivateDeckData.h"

namespace ZuzezCore::Data::Game::Players::View {

// A snapshot as one player may see it: own cards, the others' counts, the deck without its hidden cards.
struct PlayerViewData {
    using Private = ::ZuzezCore::Data::Players::PrivatePlayerData;

    ::ZuzezCore::Data::Players::MeViewData MeViewData;
    // Every other seat, any state, seat order.
    std::vector<Private> EnemiesViewData;
    // Every seat in game, the viewer included, seat order.
    std::vector<Private> AllPlayersInGame;
    std::vector<Private> OrderedWinners;
    ::ZuzezCore::Data::RoundData RoundData;
    ::ZuzezCore::Data::PrivateDeckData DeckData;
    bool NextRoundReady = false;
    bool GameOver = false;

    PlayerViewData() = default;
    PlayerViewData(::ZuzezCore::Data::Players::MeViewData meViewData, std::vector<Private> enemiesViewData,
                   std::vector<Private> allPlayersInGame, std::vector<Private> orderedWinners,
                   ::ZuzezCore::Data::RoundData roundData, ::ZuzezCore::Data::PrivateDeckData deckData,
                   bool nextRoundReady, bool gameOver)
        : MeViewData(std::move(meViewData)), EnemiesViewData(std::move(enemiesViewData)),
          AllPlayersInGame(std::move(allPlayersInGame)), OrderedWinners(std::move(orderedWinners)),
          RoundData(std::move(roundData)), DeckData(std::move(deckData)), NextRoundReady(nextRoundReady),
          GameOver(gameOver) {}
    // The seat of `me` is found by id alone; "Player not found" when absent.
    PlayerViewData(const ::ZuzezCore::Data::PlayerIdData& me, const ::ZuzezCore::Data::GameplayData& gameplayData);

    // The entry after `playerId` (by id and name) in AllPlayersInGame, the last followed by the first.
    const Private& NextInGame(const ::ZuzezCore::Data::PlayerIdData& playerId) const;

    bool operator==(const PlayerViewData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data::Game::Players::View

template <>
struct std::hash<ZuzezCore::Data::Game::Players::View::PlayerViewData> {
    std::size_t operator()(const ZuzezCore::Data::Game::Players::View::PlayerViewData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.MeViewData, value.EnemiesViewData, value.AllPlayersInGame,
                                       value.OrderedWinners, value.RoundData, value.DeckData, value.NextRoundReady,
                                       value.GameOver);
    }
};

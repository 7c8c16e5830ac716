/*
 * Gathers the deck, the bout, the seats and the discard pile into one value that is compared,
 * hashed and logged as a whole. The two full constructors fill the same fields and differ only in
 * where the discard pile stands among the arguments; the second forwards to the first. Neither
 * checks that the parts agree with each other, so whoever builds a snapshot must pass matching
 * ones. ToString gives the same text as ToJson.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ZuzezCore/Data/DeckData.h"
#include "ZuzezCore/Data/Players/PlayersData.h"
#include "ZuzezCore/Data/RoundData.h"

namespace ZuzezCore::Data {

// The snapshot of a table. The default value is an empty snapshot.
struct GameplayData {
    // Some members below carry the name of their own type, so the types are written out from the
    // global scope to keep the two apart.
    std::int32_t GameId = 0;
    ::ZuzezCore::Data::DeckData DeckData;
    ::ZuzezCore::Data::RoundData RoundData;
    ::ZuzezCore::Data::Players::PlayersData Players;
    // RoundData has a pile of its own, OutStackCards; nothing here keeps the two in step.
    std::vector<::ZuzezCore::CardData> OutStackedCards;
    bool NextRoundReady = false;
    // Fewer than two players are still in game.
    bool IsGameEnded = false;

    GameplayData() = default;
    // The engine's order: the discard pile last.
    GameplayData(std::int32_t gameId, ::ZuzezCore::Data::DeckData deckData, ::ZuzezCore::Data::RoundData roundData,
                 ::ZuzezCore::Data::Players::PlayersData playersData, bool nextRoundReady, bool isGameEnded,
                 std::vector<::ZuzezCore::CardData> outStackedCards)
        : GameId(gameId), DeckData(std::move(deckData)), RoundData(std::move(roundData)),
          Players(std::move(playersData)), OutStackedCards(std::move(outStackedCards)), NextRoundReady(nextRoundReady),
          IsGameEnded(isGameEnded) {}
    // Field order, as the app's snapshot readers build it.
    GameplayData(std::int32_t gameId, ::ZuzezCore::Data::DeckData deckData, ::ZuzezCore::Data::RoundData roundData,
                 ::ZuzezCore::Data::Players::PlayersData playersData,
                 std::vector<::ZuzezCore::CardData> outStackedCards, bool nextRoundReady, bool isGameEnded)
        : GameplayData(gameId, std::move(deckData), std::move(roundData), std::move(playersData), nextRoundReady,
                       isGameEnded, std::move(outStackedCards)) {}

    // Vectors compare element by element, so the same cards in another order make a different
    // snapshot.
    bool operator==(const GameplayData&) const = default;

    std::string ToJson() const;
    std::string ToString() const { return ToJson(); }
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::GameplayData> {
    std::size_t operator()(const ZuzezCore::Data::GameplayData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.GameId, value.DeckData, value.RoundData, value.Players,
                                       value.OutStackedCards, value.NextRoundReady, value.IsGameEnded);
    }
};

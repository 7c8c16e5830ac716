/*
 * Finds the opening player by scanning the hands for the lowest-ranked trump, and falls back to a
 * pick when there is none. The pick is a replaceable function, which makes the fallback
 * predictable when a caller supplies its own.
 */
#include "ZuzezCore/FirstAttackers/FirstAttacker.h"

#include <random>

#include "Common/System/Exception.h"

namespace ZuzezCore::FirstAttackers {

namespace {
// Needs a count of at least 1, since count - 1 wraps around for 0; PlayerId rejects an empty list
// before picking.
std::size_t RandomPick(std::size_t count) {
    std::mt19937 random(std::random_device{}());
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}
} // namespace

FirstAttacker::FirstAttacker(CardJudge cardJudge) : FirstAttacker(cardJudge, RandomPick) {}

FirstAttacker::FirstAttacker(CardJudge cardJudge, Pick pick) : cardJudge(cardJudge), pick(std::move(pick)) {}

Data::PlayerIdData FirstAttacker::PlayerId(const std::vector<Data::Player::PlayerGameplayData>& players,
                                           std::optional<CardData>& attackersWeakestTrump) const {
    if (players.empty()) throw System::InvalidOperationException("Sequence contains no elements");
    const Data::Player::PlayerGameplayData* holder = nullptr;
    std::optional<CardData> weakest;
    for (const auto& player : players) {
        for (const auto& card : player.Cards) {
            if (!cardJudge.IsTrump(card)) continue;
            // Both cards are trumps here, so rank alone decides; on equal ranks the earlier one
            // stays.
            if (!weakest || card.Rank < weakest->Rank) {
                weakest = card;
                holder = &player;
            }
        }
    }
    attackersWeakestTrump = weakest;
    // The remainder keeps a supplied pick in range: 4 with 3 players gives index 1.
    if (!holder) return players[pick(players.size()) % players.size()].PlayerId;
    return holder->PlayerId;
}

} // namespace ZuzezCore::FirstAttackers

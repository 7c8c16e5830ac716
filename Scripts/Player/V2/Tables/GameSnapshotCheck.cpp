/*
 * Looks for the first reason a snapshot cannot belong on the table and returns it as text, or
 * nothing when there is none. Fault compares the game id, then the players, then the cards, and
 * stops at the first failure, so one fault is reported even if there are several. FirstFault tests
 * the seats of an opening snapshot and then sends it down the same path.
 */
#include "Scripts/Player/V2/Tables/GameSnapshotCheck.h"

#include <algorithm>
#include <bitset>

#include <fmt/format.h>

namespace Player::V2::Tables {

using ZuzezCore::CardData;
using ZuzezCore::Data::GameplayData;

namespace {

// Four suits of nine ranks make the 36 cards that Places can mark.
constexpr int Suits = 4, Ranks = 9;

bool Real(const CardData& card) { return static_cast<int>(card.Suit) < Suits && static_cast<int>(card.Rank) < Ranks; }

std::string Name(const CardData& card) {
    return fmt::format("{0}/{1}", static_cast<int>(card.Suit), static_cast<int>(card.Rank));
}

// The cards of one snapshot, each of which may lie in one place only.
class Places {
public:
    std::optional<std::string> Put(const CardData& card) {
        // The range test has to come first, because the index fits the bitset only for a real
        // card: suit 2 with rank 5 gives 2 * 9 + 5 = 23, and the last card gives 3 * 9 + 8 = 35.
        if (!Real(card)) return fmt::format("card {0} is out of range", Name(card));
        const auto index = static_cast<std::size_t>(card.Suit) * Ranks + static_cast<std::size_t>(card.Rank);
        if (taken[index]) return fmt::format("card {0} lies in two places", Name(card));
        taken[index] = true;
        return std::nullopt;
    }
    std::optional<std::string> Put(const std::vector<CardData>& cards) {
        for (const auto& card : cards)
            if (auto fault = Put(card)) return fault;
        return std::nullopt;
    }

private:
    std::bitset<Suits * Ranks> taken;
};

bool Has(const GameplayData& data, std::int32_t id) {
    const auto& all = data.Players.All;
    return std::any_of(all.begin(), all.end(), [id](const auto& p) { return p.PlayerId.Id == id; });
}

std::optional<std::string> PlayersFault(const GameplayData& data, const std::vector<std::int32_t>& seated) {
    const auto& all = data.Players.All;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& player = all[i];
        if (static_cast<int>(player.PlayerState) < 0 || static_cast<int>(player.PlayerState) > 2)
            return fmt::format("player {0} is in state {1}", player.PlayerId.Id, static_cast<int>(player.PlayerState));
        // Looks at earlier seats only, so each pair is compared once and the second of two equal
        // ids is reported.
        for (std::size_t j = 0; j < i; ++j)
            if (all[j].PlayerId.Id == player.PlayerId.Id)
                return fmt::format("player {0} has two seats", player.PlayerId.Id);
    }
    // The ids seated at the start must still be listed, whatever state their players are in.
    for (const auto id : seated)
        if (!Has(data, id)) return fmt::format("player {0} is missing", id);
    const auto& roles = data.RoundData.Players;
    // Id 0 is the role of nobody, as between bouts.
    for (const auto* role : {&roles.MainAttacker, &roles.Defender})
        if (role->Id != 0 && !Has(data, role->Id))
            return fmt::format("the role of player {0}, who does not play", role->Id);
    return std::nullopt;
}

std::optional<std::string> CardsFault(const GameplayData& data, std::size_t fieldSlots) {
    if (static_cast<int>(data.DeckData.Trump) >= Suits)
        return fmt::format("trump {0} is out of range", static_cast<int>(data.DeckData.Trump));
    // One Places serves the whole snapshot, so a card that is in a hand and also on the field is
    // caught across the two lists.
    Places places;
    if (auto fault = places.Put(data.DeckData.HiddenCards)) return fault;
    if (data.DeckData.CurrentTrumpCard)
        if (auto fault = places.Put(*data.DeckData.CurrentTrumpCard)) return fault;
    for (const auto& player : data.Players.All)
        if (auto fault = places.Put(player.Cards)) return fault;
    const auto& slots = data.RoundData.FieldData.SlotDatas;
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (const auto* thrown : {&slots[i].AttackerCard, &slots[i].DefenderCard}) {
            // Empty halves are skipped before the place test, so surplus slots pass while they are
            // empty. With 6 places, a card at index 6 is refused.
            if (!*thrown) continue;
            if (i >= fieldSlots) return fmt::format("a card on field place {0}", i);
            if (!Has(data, (*thrown)->ThrowerId))
                return fmt::format("a card thrown by player {0}, who does not play", (*thrown)->ThrowerId);
            if (auto fault = places.Put((*thrown)->CardData)) return fault;
        }
    // These cards count as one more place. The OutStackCards below get the range test alone and
    // may repeat cards already marked.
    if (auto fault = places.Put(data.OutStackedCards)) return fault;
    // Not drawn, but read by the rules: real cards only.
    for (const auto& card : data.RoundData.OutStackCards)
        if (!Real(card)) return fmt::format("card {0} is out of range", Name(card));
    return std::nullopt;
}

} // namespace

GameSnapshotCheck::GameSnapshotCheck(const GameplayData& first, std::size_t fieldSlots)
    : gameId(first.GameId), fieldSlots(fieldSlots) {
    for (const auto& player : first.Players.All)
        seated.push_back(player.PlayerId.Id);
}

std::optional<std::string> GameSnapshotCheck::Fault(const GameplayData& data) const {
    if (data.GameId != gameId) return fmt::format("it is of game {0}, not of game {1}", data.GameId, gameId);
    if (auto fault = PlayersFault(data, seated)) return fault;
    return CardsFault(data, fieldSlots);
}

std::optional<std::string> GameSnapshotCheck::FirstFault(const GameplayData& first, std::int32_t me,
                                                         std::size_t fieldSlots) {
    const auto players = first.Players.All.size();
    if (players < 2 || players > 4) return fmt::format("it seats {0} players", players);
    if (!Has(first, me)) return fmt::format("player {0} is missing", me);
    // Compared with itself, the snapshot cannot fail on game id or missing players, which leaves
    // its states, double seats, roles and cards to be judged.
    return GameSnapshotCheck(first, fieldSlots).Fault(first);
}

} // namespace Player::V2::Tables

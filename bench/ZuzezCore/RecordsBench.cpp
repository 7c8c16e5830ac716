// Snapshot records in mid-game: a player's view built from a snapshot, and two equal snapshots compared.
#include <benchmark/benchmark.h>

#include "ZuzezCore/Cards/CardSet.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"

using namespace ZuzezCore;
using namespace ZuzezCore::Data;

namespace {
// Four seats with six cards each, twelve cards in the deck, three slots on the field (two covered), six
// cards in the discard pile.
GameplayData MidGame() {
    const auto& cards = CardSet().Cards();
    std::size_t next = 0;
    // Each call takes the next n cards, so no card lands in two places. The calls below take 24,
    // 5, 6, 11 and 1, 47 in all, and nothing here checks that the set holds that many.
    auto take = [&](std::size_t n) {
        std::vector<CardData> out(cards.begin() + static_cast<std::ptrdiff_t>(next),
                                  cards.begin() + static_cast<std::ptrdiff_t>(next + n));
        next += n;
        return out;
    };
    std::vector<Player::PlayerGameplayData> seats;
    // The ids run 0, -1, -2, -3, so seat 1 is player -1, the one whose cards cover the first two
    // slots.
    for (int i = 0; i < 4; ++i)
        seats.emplace_back(PlayerIdData(-i, "Bot player " + std::to_string(i)), take(6), Players::PlayerState::InGame);
    const auto field = take(5);
    FieldData fieldData(6);
    // Set hands back the changed field, so the result has to be assigned again for each slot.
    fieldData = fieldData.Set(SlotData(ThrownCard(field[0], 0), ThrownCard(field[1], -1)), 0);
    fieldData = fieldData.Set(SlotData(ThrownCard(field[2], 0), ThrownCard(field[3], -1)), 1);
    fieldData = fieldData.Set(SlotData(ThrownCard(field[4], -2), std::nullopt), 2);
    const auto outStack = take(6);
    auto hidden = take(11);
    const CardData trump = take(1).front();
    // Built before the return statement, because it reads ids from seats, which are moved away
    // there.
    RoundData round(5,
                    RoundPlayersData(seats[0].PlayerId, {seats[2].PlayerId, seats[3].PlayerId}, seats[1].PlayerId,
                                     {seats[3].PlayerId}),
                    fieldData, outStack);
    return GameplayData(42, DeckData(trump.Suit, std::move(hidden), trump), round,
                        Players::PlayersData(std::move(seats), {}), false, false, outStack);
}

void BuildPlayerViewData(benchmark::State& state) {
    const GameplayData snapshot = MidGame();
    // Id and name both match seat 1, the defender of this round.
    const PlayerIdData me(-1, "Bot player 1");
    for (auto _ : state) {
        Game::Players::View::PlayerViewData view(me, snapshot);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BuildPlayerViewData);

void CompareEqualSnapshots(benchmark::State& state) {
    // Built separately but equal, so the comparison finds no first difference at which it could
    // stop early.
    const GameplayData a = MidGame();
    const GameplayData b = MidGame();
    for (auto _ : state) {
        bool same = a == b;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(CompareEqualSnapshots);
} // namespace

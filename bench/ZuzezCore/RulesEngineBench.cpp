// The engine at work: complete 4-bot games on a virtual clock, a mid-game snapshot, and the hint questions
// of one 6-card hand.
#include <benchmark/benchmark.h>

#include "TestSupport/ZuzezCore/BotGame.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
// Every heap allocation of the process is counted, for the allocations of a rule check.
#include "bench/Support/CountingAllocator.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;

namespace {
// Whole games between four bots with their specified think (2 to 5 s) and poll (0.8 s) times.
void CompleteFourBotGames(benchmark::State& state) {
    std::uint32_t seed = 0;
    double played = 0;
    for (auto _ : state) {
        const std::uint32_t gameSeed = seed++;
        BotGame game(gameSeed, 4, Data::GameConfig(gameSeed % 2 == 0, false, 6, 6));
        if (!game.Play()) state.SkipWithError("a game did not end");
        played += game.scheduler->Now();
        game.Finish();
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Game time on the virtual clock, so a faster rate is not a shorter game.
    state.counters["game s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CompleteFourBotGames)->Unit(benchmark::kMillisecond);

// A four-bot game played to its first bout with cards on the field.
BotGame& MidGame() {
    static BotGame game = [] {
        BotGame g(7, 4, Data::GameConfig(true, false, 6, 6));
        g.autoTable->StartNextRound();
        for (int i = 0; i < 400; ++i) {
            g.scheduler->Advance(0.1);
            const auto data = g.table->GameplayData();
            if (data.RoundData.Index >= 2 && data.RoundData.FieldData.UncoveredCardCount() > 0) break;
        }
        return g;
    }();
    return game;
}

// The table's snapshot as its readers ask for it: a value copy of the kept snapshot.
void GameplayDataMidGame(benchmark::State& state) {
    auto& game = MidGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(game.table->GameplayData());
}
BENCHMARK(GameplayDataMidGame);

// The questions of the on-screen hints for one hand: attack and transfer per card, cover per slot, pass;
// by their verdicts (what the hints read), or with their reasons (what a log line reads).
template <bool Explained>
void QuestionsOfOneHand(benchmark::State& state) {
    auto& game = MidGame();
    const auto snapshot = game.table->GameplayData();
    const auto rules = GameTable::ValidAction::ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    const auto me = snapshot.RoundData.Players.Defender;
    const Data::Game::Players::View::PlayerViewData view(me, snapshot);
    auto hand = view.MeViewData.MyCards;
    const std::vector<CardData> filler{CardData(Suit::clubs, Rank::C6),   CardData(Suit::diamonds, Rank::C7),
                                       CardData(Suit::hearts, Rank::C8),  CardData(Suit::sprades, Rank::C9),
                                       CardData(Suit::clubs, Rank::Jack), CardData(Suit::diamonds, Rank::Ace)};
    for (std::size_t i = 0; hand.size() < 6; ++i)
        hand.push_back(filler[i]);
    hand.resize(6);
    const int slots = static_cast<int>(view.RoundData.FieldData.SlotDatas.size());
    auto ok = [](const auto& rule, const auto&... input) {
        if constexpr (Explained)
            return rule.Valid(input...).IsOk();
        else
            return rule.IsValid(input...);
    };
    int oks = 0;
    const long long before = BenchSupport::Allocations();
    for (auto _ : state) {
        for (const auto& card : hand) {
            const AttemptThrowCard attempt(me, card);
            oks += ok(*rules.Attack(), attempt, view);
            oks += ok(*rules.Translate(), attempt, view);
            for (int place = 0; place < slots; ++place)
                oks += ok(*rules.Defend(), Valid::DefenseInput(attempt, place, view));
        }
        oks += ok(*rules.Pass(), view);
    }
    benchmark::DoNotOptimize(oks);
    state.counters["uncovered"] = view.RoundData.FieldData.UncoveredCardCount();
    // The refused answers among them allocate nothing: their texts are never read.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["oks"] = benchmark::Counter(static_cast<double>(oks), benchmark::Counter::kAvgIterations);
}
void HintQuestionsOfOneHand(benchmark::State& state) { QuestionsOfOneHand<false>(state); }
void ExplainedQuestionsOfOneHand(benchmark::State& state) { QuestionsOfOneHand<true>(state); }
BENCHMARK(HintQuestionsOfOneHand);
BENCHMARK(ExplainedQuestionsOfOneHand);

// The hints as the table asks them: one pass of the rules over the hand, the verdicts that read no card
// asked once.
void PlayableCardsOfOneHand(benchmark::State& state) {
    auto& game = MidGame();
    const auto snapshot = game.table->GameplayData();
    const auto rules = GameTable::ValidAction::ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    const Data::Game::Players::View::PlayerViewData view(snapshot.RoundData.Players.Defender, snapshot);
    for (auto _ : state)
        benchmark::DoNotOptimize(GameTable::ValidAction::PlayableCardsOf(rules, view));
    state.counters["cards"] = static_cast<double>(view.MeViewData.MyCards.size());
}
BENCHMARK(PlayableCardsOfOneHand);
} // namespace

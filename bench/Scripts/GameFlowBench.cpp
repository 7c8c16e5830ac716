// The drawing loop's pass over a four-seat table: an unchanged snapshot must cost lookups only and make no
// heap allocation once warm; a pass after one card moved stays well under a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "Platform/Audio/Audio.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Scripts/Miscs/CardThrowResultTextMappers/CardThrowResultTextMapper.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"
#include "Scripts/Player/V2/PlugPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameTable.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Tools/Logs/EmptyLogger.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "TestSupport/StubAuth.h"
#include "ZuzezCore/Cards/Deck.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace Gameplay::GameplayAdapter;

// A source whose snapshot the benchmark sets.
class SetTable final : public ZuzezCore::IReadonlyTable {
public:
    // The same four values go to ConstructAndRun in Table, so the config the adapter reads agrees
    // with the one the cards were dealt under.
    ZuzezCore::Data::GameConfig GameConfig() const override { return {false, false, 6, 6}; }
    // Copies the whole state and dereferences current, so current must be set before anything
    // reads the table.
    ZuzezCore::Data::GameplayData GameplayData() const override { return *current; }
    // Hands out the shared pointer without copying the data. Until the benchmark assigns current
    // again, every call returns the same object.
    std::shared_ptr<const ZuzezCore::Data::GameplayData> Snapshot() const override { return current; }
    // Null until Table fills it, which has to happen before the adapter starts. The pointed-to
    // data is const: a new state is shown by swapping the pointer, never by editing the snapshot
    // in place.
    std::shared_ptr<const ZuzezCore::Data::GameplayData> current;
};

// Opens the base adapter's Construct to the benchmark through Start, so a pass can be driven by
// hand with DrawPass on a table of the benchmark's choosing.
class BenchAdapter final : public AbstractGameplayStateAdapter {
public:
    BenchAdapter(BaseGameplayStateAdapterContext context) : AbstractGameplayStateAdapter(std::move(context), {}) {}
    void Start(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& players,
               std::shared_ptr<Player::V2::IMyPlayer> me, std::shared_ptr<ZuzezCore::IReadonlyTable> table) {
        Construct(players, std::move(me), std::move(table), 0, true);
    }
};

// A complete table, dealt and settled, on which both benchmarks run their passes. The engine is
// declared first and so is destroyed last, after the table source and this struct's hold on the
// adapter.
struct Table {
    Platform::Engine engine;
    std::shared_ptr<SetTable> source = std::make_shared<SetTable>();
    std::shared_ptr<BenchAdapter> adapter;
    // Two full states that differ by one card: in moved it has left the main attacker's hand and
    // lies in field slot 0. They are kept by value, apart from the source, so that a benchmark can
    // make its own shared snapshots of them.
    ZuzezCore::Data::GameplayData dealt, moved;
    TestSupport::StubAuth auth;
    Gameplay::GameTableContent* content = nullptr;
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus mapper;

    Table() {
        // The headless backend is set before any canvas or view is built, so the whole scene is
        // made against it and no window is needed.
        engine.SetBackend(std::make_shared<Platform::Desktop::HeadlessBackend>());
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        engine.GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
        auto& canvas = Platform::UI::DefaultControls::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
        auto& audio = canvas.AddComponent<Platform::Audio::AudioSource>();
        auto& toasts = Popups::NotifyPopup::Build(canvas);
        auto& content = Gameplay::GameTableContent::Build(canvas);
        // The local reference hides the member of the same name, hence this->. The scene owns the
        // object; the member only lets a benchmark look at the field later.
        this->content = &content;

        // Four seats dealt from a seeded deck; nobody moves.
        auto me = std::make_shared<Player::V2::LocalHumanPlayer>(ZuzezNet::PlayerInfoData(0, "Я", 1, 1, 1, 1));
        // The human comes first with id 0 and the three opponents follow with ids -1, -2 and -3,
        // so no two seats share an id.
        std::vector<std::shared_ptr<Player::V2::IPlayer>> players{me};
        for (int i = 1; i <= 3; ++i)
            players.push_back(std::make_shared<Player::V2::PlugPlayer>(
                ZuzezNet::PlayerInfoData(-i, "Соперник " + std::to_string(i), 1, 1, 1, 1)));
        // Fixed seeds, 7 for generating the deck and 8 for the deck's own generator, keep the deal
        // the same from run to run, so timings are compared over the same cards.
        ZuzezCore::Deck::Random random(7);
        auto deck = std::make_shared<ZuzezCore::Deck>(ZuzezCore::Deck::Generate(ZuzezCore::CardSet(), random),
                                                      ZuzezCore::Deck::Random(8));
        // This table only supplies the deal. The adapter is later given source instead, so the
        // benchmark alone decides when the state changes.
        auto table = ConstructAndRun(players, {false, false, 6, 6}, {deck, [](std::size_t) { return 0; }});
        dealt = *table->Snapshot();
        moved = dealt;
        // The main attacker's first card on the field.
        const auto attacker = dealt.RoundData.Players.MainAttacker;
        // Only the copy in moved is edited; dealt keeps the full hand. The attacker is found by
        // id, so the edit holds whichever seat the deal made the main attacker.
        for (auto& p : moved.Players.All)
            if (p.PlayerId == attacker) {
                // The card is copied into the slot before the erase below removes it from the
                // hand. In the other order front() would name the next card, and the moved card
                // would be lost. The hand must not be empty here.
                moved.RoundData.FieldData.SlotDatas[0].AttackerCard =
                    ZuzezCore::Data::ThrownCard(p.Cards.front(), attacker.Id);
                p.Cards.erase(p.Cards.begin());
            }
        source->current = std::make_shared<const ZuzezCore::Data::GameplayData>(dealt);

        // The first seat's view has to be the human's own, matching the player order above: for
        // another type the cast gives null, and the next statement dereferences it.
        auto* mine = dynamic_cast<Gameplay::TableViewPlayer::MeTablePlayerView*>(content.TablePlayers().front());
        // The context takes plain pointers to the field view, the toasts and the mapper. The
        // mapper is a member of Table, not a local, so its address stays good after the
        // constructor returns.
        mine->SetContext(std::make_shared<Gameplay::TableViewPlayer::MeTablePlayerView::Context>(
            &content.FightTableView(), &toasts, &mapper, Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params{}));
        AbstractGameplayStateAdapter::BaseGameplayStateAdapterContext context;
        context.GameTableContent = Platform::RefOf(&content);
        context.AudioSource = &audio;
        context.Auth = auth.Handle();
        context.NotifyPopup = &toasts;
        context.OnGameEnded = std::make_shared<AbstractGameplayStateAdapter::GameEnd>();
        context.Logger = std::make_shared<EmptyLogger>();
        // One human and three plug players; this must agree with the length of players.
        context.PlayersCount = 4;
        adapter = std::make_shared<BenchAdapter>(context);
        // Start comes last, once the snapshot, the human's view context and the adapter context
        // are all filled in.
        adapter->Start(players, me, source);
        // Past the first trump show and the deal's flights.
        for (int i = 0; i < 60 * 5; ++i)
            engine.Step(1.0 / 60);
    }
};

void BM_DrawingPassUnchanged(benchmark::State& state) {
    Table t;
    // Ten untimed passes warm the adapter before the allocation counter is read, so first-use
    // allocations stay out of the result. A failed pass marks the run as an error rather than
    // reporting the time of a pass that drew nothing.
    for (int i = 0; i < 10; ++i)
        if (!t.adapter->DrawPass()) state.SkipWithError("the drawing pass failed");
    const auto before = BenchSupport::Allocations();
    long long passes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.adapter->DrawPass());
        ++passes;
    }
    // The right side is evaluated before the counter entry is created, so the entry's own
    // allocation is not counted. Five allocations over 1,000 passes would show as 0.005, so even a
    // rare allocation is visible.
    state.counters["allocs_per_pass"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(passes);
}
// The benchmark runs five times, each with a newly built Table, and only the aggregates such as
// mean and median are printed.
BENCHMARK(BM_DrawingPassUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Swaps between the two states, so each timed pass after the first finds one card in a different
// place from the pass before.
void BM_DrawingPassOneCardMoved(benchmark::State& state) {
    Table t;
    // Both snapshots are made once, ahead of the loop. Inside it a change of state costs a pointer
    // assignment, not a copy of the game data.
    auto dealt = std::make_shared<const ZuzezCore::Data::GameplayData>(t.dealt);
    auto moved = std::make_shared<const ZuzezCore::Data::GameplayData>(t.moved);
    // The moved card must reach the field, or the pass measures nothing.
    t.source->current = moved;
    t.adapter->DrawPass();
    // Sixty steps of 1/60 s give the card one second of game time to fly to the field.
    for (int i = 0; i < 60; ++i)
        t.engine.Step(1.0 / 60);
    // Slot 0 is the one Table filled in moved, so it is the slot to check.
    if (!t.content->FightTableView().Slots()[0].IsSet()) state.SkipWithError("the card did not reach the field");
    bool flip = false;
    for (auto _ : state) {
        t.source->current = flip ? dealt : moved;
        flip = !flip;
        benchmark::DoNotOptimize(t.adapter->DrawPass());
        // The engine step is kept out of the timing, which leaves the pointer swap and the pass
        // itself as the measured work.
        state.PauseTiming();
        t.engine.Step(1.0 / 60); // the flight advances between passes, as in the game
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawingPassOneCardMoved)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The card table's per-pass costs: an unchanged snapshot drawn through the table views makes no tween and
// rasterises no text; a minute of an idle table grows neither tweens nor pending waits; the crown's step
// allocates nothing; the hand hints stay far below 50 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IMeRoles.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PassButtons/PassButtons.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PlayerHighlights.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/IReadonlyTable.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace ZuzezCore;
using namespace ZuzezCore::Data;
namespace TVP = Gameplay::TableViewPlayer;
namespace PB = Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons;

// Measures what the card table's views cost when the state behind them stays the same. Snapshot
// deals a fixed game state, TableScene wires the views to it and lets the deal play out, and its
// Pass draws that state again on demand. The helper classes answer for the game: one serves the
// held snapshot, one reads the roles from it, one ignores moves. Besides time, the benchmarks
// report differences of running counts, so each baseline has to be read after the scene has
// settled.
class Table final : public IReadonlyTable {
public:
    Data::GameConfig config{true, false, 6, 6};
    // Starts as an empty snapshot, not null, because GameplayData and Roles dereference the
    // pointer without a check.
    std::shared_ptr<const Data::GameplayData> data = std::make_shared<Data::GameplayData>();
    Data::GameConfig GameConfig() const override { return config; }
    Data::GameplayData GameplayData() const override { return *data; }
    std::shared_ptr<const Data::GameplayData> Snapshot() const override { return data; }
};

// Answers from the table's current snapshot on each call, with id 1 as me. The raw pointer has no
// initial value: TableScene must set it before the first question, and the Table must outlive this
// object.
struct Roles final : TVP::IMeRoles {
    const Table* table;
    bool IsMeDefender() const override { return table->data->RoundData.Players.Defender.Id == 1; }
    bool IsMeMainAttacker() const override { return table->data->RoundData.Players.MainAttacker.Id == 1; }
};

// Swallows the moves a hand would send, so they cannot alter the snapshot being measured.
struct NoPlayer final : TVP::IPlayerRepresenter {
    void TryPassTurn() override {}
    void DefendByCard(const CardData&, int) override {}
    void TranslateByCard(const CardData&) override {}
    void AttackByCard(const CardData&) override {}
};

class BenchRoot final : public Tolvix::Framework::Nodes::NodeBehaviour<> {};

// Takes 0 to 4 only, as nothing checks the index against the five names; seats use 1 to 4.
PlayerIdData Id(int i) {
    static const char* names[] = {"", "Вы", "Вася", "Оля", "Петя"};
    return {i, names[i]};
}

// Numbers 36 cards from 0 to 35, nine to a suit: 13 is suit 1, rank 4, and 35 is suit 3, rank 8.
// Different indexes in that range give different cards.
CardData Card(int index) { return {static_cast<Suit>(index / 9), static_cast<Rank>(index % 9)}; }

// A four-seat snapshot: `mine` cards for me, three for each opponent, `fieldPairs` covered slots, the rest
// in the deck; me defending unless `attacking`.
GameplayData Snapshot(int mine, int fieldPairs, bool attacking) {
    int next = 0;
    auto take = [&next] { return Card(next++); };
    std::vector<Data::Player::PlayerGameplayData> all;
    std::vector<CardData> hand;
    for (int i = 0; i < mine; ++i)
        hand.push_back(take());
    all.emplace_back(Id(1), hand, Players::PlayerState::InGame);
    for (int p = 2; p <= 4; ++p) {
        std::vector<CardData> cards{take(), take(), take()};
        all.emplace_back(Id(p), cards, Players::PlayerState::InGame);
    }
    std::vector<SlotData> slots;
    for (int i = 0; i < 6; ++i) {
        if (i < fieldPairs)
            slots.emplace_back(ThrownCard(take(), attacking ? 2 : 2), ThrownCard(take(), attacking ? 3 : 1));
        else if (i == fieldPairs && !attacking)
            slots.emplace_back(ThrownCard(take(), 2), std::nullopt);
        else
            slots.emplace_back();
    }
    std::vector<CardData> deck;
    while (next < 35)
        deck.push_back(take());
    RoundPlayersData roles(attacking ? Id(1) : Id(2), {}, attacking ? Id(3) : Id(1), {});
    return GameplayData(3, DeckData(Suit::hearts, deck, Card(35)), RoundData(1, roles, FieldData(slots), {}),
                        Players::PlayersData(all, {}), {}, false, false);
}

// Members are destroyed in reverse order, so the engine, declared first, goes last, after the
// views and helpers that refer to its objects. The registry's lambda holds this and roles points
// at the table, so a scene has to stay where it was constructed.
struct TableScene {
    Platform::Engine engine;
    Gameplay::GameTableContent* content = nullptr;
    std::optional<Gameplay::GameplayAdapter::PlayerViews> views;
    std::unique_ptr<Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards> registry;
    std::shared_ptr<Table> table = std::make_shared<Table>();
    Roles roles;
    NoPlayer player;
    UI::Popups::INotifyPopup::Dummy toasts;
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus texts;
    std::shared_ptr<const GameTable::ValidAction::ValidActions> rules;
    std::shared_ptr<TVP::ThrowJudge> judge;
    std::optional<Gameplay::ViewLogic::GameplayViews::DataBased::Components::PlayerHighlights> highlights;
    std::shared_ptr<PB::HintPassButton> passButton;

    explicit TableScene(GameplayData data, bool draw = false) {
        engine.SetBackend(draw ? std::make_shared<Platform::Desktop::HeadlessBackend>(1920, 1080)
                               : std::make_shared<Platform::Desktop::HeadlessBackend>());
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        auto& main = engine.GetScene().CreateObject("Main");
        main.AddComponent<MainThreadDispatcher>();
        auto& host = main.AddComponent<BenchRoot>();
        auto& canvas = Platform::UI::DefaultControls::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
        content = &Gameplay::GameTableContent::Build(canvas);
        auto& me = content->MePlayer();
        me.SetContext(std::make_shared<TVP::MeTablePlayerView::Context>(&content->FightTableView(), &toasts, &texts,
                                                                        TVP::CardSuspendMoveEmulator::Params{0.35f}));
        std::map<std::int32_t, Platform::Ref<TVP::PlayerView>> map;
        const auto& seats = content->TablePlayers();
        // Seat index i gets player id i + 1, matching the ids Snapshot deals to. Pass relies on
        // this when it looks up a seat's player by id.
        for (int i = 0; i < 4; ++i) {
            seats[i]->Activate(std::make_shared<TVP::PlayerView::Context>(
                nullptr, ZuzezNet::PlayerInfoData(i + 1, Id(i + 1).Name, 5, 0, 0, 0), TVP::AvatarTintParams{}));
            map[i + 1] = Platform::RefOf(seats[i]);
        }
        views.emplace(std::move(map));
        content->HighlightDefendingPlayerAvatar().Init(seats);
        auto dialogs =
            std::make_shared<DefaultNamespace::DialogWindow::AbstractDialog::Context>(&content->DialogBackplate());
        content->DialogCoverMultiply().AttachTo(&host, dialogs);
        content->DialogDefendOrTranslate().AttachTo(&host, dialogs);
        registry = std::make_unique<Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards>(
            [this](const CardData& card) { return &content->CardPool().Generate(card); });
        roles.table = table.get();
        rules = std::make_shared<const GameTable::ValidAction::ValidActions>(
            GameTable::ValidAction::ValidActions::Default(table->config));
        judge = std::make_shared<TVP::ThrowJudge>(Id(1), table, rules);
        highlights.emplace(content->Crowner(), content->HighlightDefendingPlayerAvatar());
        auto& audio = main.AddComponent<Platform::Audio::AudioSource>();
        passButton = PB::HintPassButton::Make(content->PassButton(), rules, Id(1), audio, nullptr, toasts);
        // Has to come before the hand's Init and the first Pass, which would otherwise meet the
        // empty snapshot. Roles points at the table, not at its data, so the swap reaches it too.
        table->data = std::make_shared<GameplayData>(std::move(data));
        me.Init(player, *registry, roles, Suit::hearts, judge);
        content->FightTableView().Init(Suit::hearts);
        // Deal and settle.
        for (int i = 0; i < 200; ++i) {
            if (i % 5 == 0) Pass();
            engine.Step(1.0 / 60);
        }
    }

    // Draws one snapshot with one registry for all the cards. It neither steps the engine nor
    // replaces the data, so repeated calls show what a redraw without news costs; the caller
    // decides when a frame follows.
    void Pass() {
        const auto& data = *table->data;
        content->Deck().Render(data.DeckData, *registry);
        for (const auto& view : views->All()) {
            auto& seat = *view;
            const auto& player = data.Players.WithId(seat.PlayerData().ID());
            seat.Render(player, *registry);
            const auto& round = data.RoundData.Players;
            // Snapshot leaves the list of passed players empty, so this is false for the seats
            // drawn here.
            bool passed = std::find(round.PassedPlayers.begin(), round.PassedPlayers.end(), player.PlayerId) !=
                          round.PassedPlayers.end();
            seat.Render(round.Defender == player.PlayerId, passed);
            seat.Render(player.PlayerState == Players::PlayerState::InGame);
        }
        highlights->Render(data.RoundData.Players, *views);
        content->FightTableView().Render(data.RoundData.FieldData, *registry);
        content->OutStack().Render(data.OutStackedCards, *registry);
        passButton->Render(data);
    }
};

// Field, deck and discard pile on an unchanged snapshot: no tween made, no text rasterised.
void BM_UnchangedFieldDeckPile(benchmark::State& state) {
    TableScene scene(Snapshot(6, 2, false), true);
    const auto& data = *scene.table->data;
    scene.engine.Step(1.0 / 60);
    // Read after the scene is built and one more frame has run, so text made for the first frames
    // is left out.
    auto rasters = Platform::Rendering::Fonts::RasterizeCount();
    long long tweensMade = 0;
    for (auto _ : state) {
        // The engine is not stepped inside this loop, so no tween runs out with time between the
        // two readings and hides a new one.
        auto before = Platform::Tweening::TweenManager::ActiveCount();
        scene.content->Deck().Render(data.DeckData, *scene.registry);
        scene.content->FightTableView().Render(data.RoundData.FieldData, *scene.registry);
        scene.content->OutStack().Render(data.OutStackedCards, *scene.registry);
        tweensMade += static_cast<long long>(Platform::Tweening::TweenManager::ActiveCount() - before);
    }
    // A frame runs before the raster count is read, so text the renders changed gets its chance to
    // be rasterised. The counters are totals, not averages, so even one tween in the whole run
    // shows.
    scene.engine.Step(1.0 / 60);
    state.counters["tweens_made"] = static_cast<double>(tweensMade);
    state.counters["texts_rasterised"] = static_cast<double>(Platform::Rendering::Fonts::RasterizeCount() - rasters);
}
BENCHMARK(BM_UnchangedFieldDeckPile);

// The whole drawing pass of a four-seat table on an unchanged snapshot, with one drawn frame per pass.
void BM_FullTablePassUnchanged(benchmark::State& state) {
    TableScene scene(Snapshot(6, 2, false), true);
    scene.engine.Step(1.0 / 60);
    auto rasters = Platform::Rendering::Fonts::RasterizeCount();
    long long tweensMade = 0;
    for (auto _ : state) {
        auto before = Platform::Tweening::TweenManager::ActiveCount();
        scene.Pass();
        tweensMade += static_cast<long long>(Platform::Tweening::TweenManager::ActiveCount() - before);
        // The tween count is already taken, so tweens the step starts are left out. Text
        // rasterised in these untimed frames does count, as that total is read after the loop.
        state.PauseTiming();
        scene.engine.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["tweens_made"] = static_cast<double>(tweensMade);
    state.counters["texts_rasterised"] = static_cast<double>(Platform::Rendering::Fonts::RasterizeCount() - rasters);
}
// Fixed at 300 because the library otherwise picks the count from the measured time, and the
// paused frames would stretch such a run. The table ages by 300/60 = 5 s.
BENCHMARK(BM_FullTablePassUnchanged)->Iterations(300);

// A minute of an idle table with twelve field cards, rendered every 0.08 s: tweens and waits stay bounded.
void BM_IdleTableMinute(benchmark::State& state) {
    for (auto _ : state) {
        TableScene scene(Snapshot(6, 6, true));
        auto sample = [&scene] {
            return std::pair{Platform::Tweening::TweenManager::ActiveCount(), scene.engine.PendingWaits()};
        };
        std::pair<std::size_t, std::size_t> at10{}, at60{};
        double next = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // The clock is already past zero, since the constructor stepped the engine, so next is
            // set from it after each pass. At 1/60 s a frame, 0.08 s is first exceeded after five
            // frames, which gives about 720 passes in 3600 frames.
            if (scene.engine.Time() >= next) {
                scene.Pass();
                next = scene.engine.Time() + 0.08;
            }
            scene.engine.Step(1.0 / 60);
            // Serves as the yardstick: anything each pass left behind would pile up through some
            // 600 more passes before the second reading.
            if (frame == 600) at10 = sample();
        }
        at60 = sample();
        state.counters["tweens_at_10s"] = static_cast<double>(at10.first);
        state.counters["tweens_at_60s"] = static_cast<double>(at60.first);
        state.counters["waits_at_10s"] = static_cast<double>(at10.second);
        state.counters["waits_at_60s"] = static_cast<double>(at60.second);
    }
}
BENCHMARK(BM_IdleTableMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

// The crown following a seat: heap allocations per step.
void BM_CrownStep(benchmark::State& state) {
    Platform::Engine engine;
    engine.SetBackend(std::make_shared<Platform::Desktop::HeadlessBackend>());
    Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
    engine.GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
    auto& canvas = Platform::UI::DefaultControls::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
    Gameplay::TableTemplates::SeatLook look;
    look.position = {300, 200};
    auto& seat = Gameplay::TableTemplates::EnemySeat(canvas, "Seat", look);
    seat.Activate(std::make_shared<TVP::PlayerView::Context>(nullptr, ZuzezNet::PlayerInfoData(2, "Вася", 1, 0, 0, 0),
                                                             TVP::AvatarTintParams{}));
    auto& crowner = Gameplay::TableTemplates::Crown(canvas);
    crowner.SetCrownTo(seat);
    // Two seconds of frames here, and half a second after the layout stops, keep start-up work out
    // of the counted steps.
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0 / 60);
    // The crown alone: the hand's periodic layout is stopped for the measurement.
    seat.cardHolder->SetEnabled(false);
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0 / 60);
    long long steps = 0;
    // The counter covers the whole process, so an allocation elsewhere in the engine's step shows
    // up here as well.
    auto before = BenchSupport::Allocations();
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++steps;
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(std::max(1LL, steps));
}
BENCHMARK(BM_CrownStep);

// One hint pass over my hand.
void BM_Hints(benchmark::State& state) {
    bool attacking = state.range(0) == 12;
    TableScene scene(Snapshot(static_cast<int>(state.range(0)), attacking ? 2 : 2, attacking));
    auto& hints = *scene.content->MePlayer().holderHints;
    for (auto _ : state)
        hints.HintCards();
    // Read back from the cards after the timing, so a pass that lit nothing cannot be mistaken for
    // a fast one.
    int glowing = 0;
    for (auto* card : scene.content->MePlayer().cardHolder->PeekAllCards())
        glowing += card->Highlight();
    state.counters["cards"] = static_cast<double>(scene.content->MePlayer().CardCount());
    state.counters["glowing"] = glowing;
}
BENCHMARK(BM_Hints)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

// A seat's chat phrase as a say message reaches it, alternating between two phrases: heap allocations and
// tweens made per phrase, texts measured or rasterised; a drawn frame follows each, outside the timing.
void BM_SeatSays(benchmark::State& state) {
    TableScene scene(Snapshot(6, 0, false), true);
    auto& seat = *scene.content->TablePlayers()[1];
    // Both phrases are said and a frame is run first, so what a phrase costs only on first use
    // falls before the baseline.
    seat.Say(150);
    seat.Say(151);
    scene.engine.Step(1.0 / 60);
    auto rasters = Platform::Rendering::Fonts::RasterizeCount();
    long long allocations = 0, tweensMade = 0, says = 0;
    for (auto _ : state) {
        auto tweens = Platform::Tweening::TweenManager::ActiveCount();
        // Read last before Say and first after it, which keeps the tween queries out of the
        // allocation count.
        auto before = BenchSupport::Allocations();
        // Even counts say 151 and odd ones 150, so two timed calls in a row never carry the same
        // phrase.
        seat.Say(says % 2 ? 150 : 151);
        allocations += BenchSupport::Allocations() - before;
        tweensMade += static_cast<long long>(Platform::Tweening::TweenManager::ActiveCount() - tweens);
        ++says;
        state.PauseTiming();
        scene.engine.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["allocs_per_say"] = static_cast<double>(allocations) / static_cast<double>(says);
    state.counters["tweens_made"] = static_cast<double>(tweensMade);
    state.counters["texts_rasterised_per_say"] =
        static_cast<double>(Platform::Rendering::Fonts::RasterizeCount() - rasters) / static_cast<double>(says);
}
BENCHMARK(BM_SeatSays)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

// A frame of my hand of eight re-fanning, as after a move: every card (face, shadow and, on half of them, the
// glow of a card that can cover) turns a little over the felt, so none is drawn from a copy; drawn at 1920x1080.
void BM_HandTurningFrame(benchmark::State& state) {
    // Unlike the paused frames above, the step in this loop is timed, because the drawn frame is
    // itself the thing measured.
    TableScene scene(Snapshot(8, 0, false), true);
    auto& me = scene.content->MePlayer();
    me.cardHolder->SetEnabled(false); // the turns below alone move the hand
    for (int i = 0; i < 10; ++i)
        scene.engine.Step(1.0 / 60);
    auto cards = me.cardHolder->PeekAllCards();
    for (std::size_t i = 0; i < cards.size(); i += 2)
        cards[i]->SetHighlight(true); // as the hints light the cards that can cover
    int glowing = 0;
    for (auto* card : cards)
        glowing += card->Highlight();
    // The sign flips after each frame, so a card goes 0.37 up from its angle and back again: it
    // differs from the frame before, yet does not wander off over a long run.
    float turn = 0.37f;
    auto before = BenchSupport::Allocations();
    for (auto _ : state) {
        for (auto* card : cards)
            card->GameObject().SetLocalRotation(card->GameObject().LocalRotation() + turn);
        turn = -turn;
        scene.engine.Step(1.0 / 60);
    }
    state.counters["cards"] = static_cast<double>(cards.size());
    state.counters["glowing"] = glowing;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandTurningFrame)->Unit(benchmark::kMicrosecond);

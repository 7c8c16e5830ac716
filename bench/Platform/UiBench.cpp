// The UI's per-frame costs: many tweens advanced at once, and an unchanged scene laid out and drawn to the
// software surface (which must allocate nothing and rasterise no text once warm).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Rendering/CardPainter.h"
#include "Platform/Rendering/Fonts.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace Platform;
namespace DC = UI::DefaultControls;

void ThreeHundredTweens(benchmark::State& state) {
    Engine engine;
    auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
    for (int i = 0; i < 300; ++i) {
        auto& o = DC::CreateRect(canvas, fmt::format("T{0}", i));
        // A mix of what the screens run: moves, scales, fades, endless yoyos.
        switch (i % 3) {
        case 0:
            Tweening::LocalMove(o, {300, 200}, 1.5f)->SetLoops(-1, Tweening::LoopType::Yoyo);
            break;
        case 1:
            Tweening::Scale(o, 1.2f, 0.5f)->SetLoops(-1, Tweening::LoopType::Yoyo);
            break;
        default:
            Tweening::Fade(o.AddComponent<UI::Image>(), 0, 0.8f)
                ->SetEase(Tweening::Ease::OutBounce)
                .SetLoops(-1, Tweening::LoopType::Restart);
        }
    }
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60); // a real frame time for the measured updates
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        Tweening::TweenManager::Update();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(Tweening::TweenManager::ActiveCount());
}
BENCHMARK(ThreeHundredTweens)->Unit(benchmark::kMicrosecond);

// Many tweens on many objects, as a busy table makes: one frame's step, and the same with 1% of the targets
// re-tweened each frame (killed by target and started again, as a card retargeted in flight is).
void ManyTweens(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    const bool churn = state.range(1) != 0;
    auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
    std::vector<SceneObject*> objects;
    for (int i = 0; i < count; ++i) {
        auto& o = DC::CreateRect(canvas, "T");
        objects.push_back(&o);
        Tweening::LocalMove(o, {300, 200}, 1.5f)->SetLoops(-1, Tweening::LoopType::Yoyo);
    }
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    std::size_t next = 0;
    for (auto _ : state) {
        if (churn) {
            for (int k = 0; k < count / 100; ++k) {
                SceneObject& o = *objects[next++ % objects.size()];
                Tweening::Kill(o);
                Tweening::LocalMove(o, {100, 50}, 1.5f)->SetLoops(-1, Tweening::LoopType::Yoyo);
            }
        }
        Tweening::TweenManager::Update();
    }
    state.counters["tweens"] = static_cast<double>(Tweening::TweenManager::ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ManyTweens)
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Args({5000, 0})
    ->Args({20000, 0})
    ->Args({30000, 0})
    ->Args({5000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMicrosecond);

// Arguments: output width (16:9), and 1 to make every frame draw (as after an expose) instead of being skipped.
void UnchangedSceneOfTwoHundredElements(benchmark::State& state) {
    Engine engine;
    const int width = static_cast<int>(state.range(0));
    const bool redraw = state.range(1) != 0;
    auto backend = std::make_shared<Desktop::HeadlessBackend>(width, width * 9 / 16);
    engine.SetBackend(backend);
    UI::Canvas::SetReferenceResolution({1920, 1080});
    auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
    DC::CreateImage(canvas, "Table", Rendering::Color::FromRgba8(20, 90, 50))
        .GameObject()
        .GetRectTransform()
        ->Stretch();
    auto face = Rendering::CardPainter::Face("10", "♦", Rendering::CardPainter::Red());
    auto back = Rendering::CardPainter::Back();
    int elements = 1;
    // Rows laid out by groups: cards, buttons with labels, texts.
    for (int row = 0; row < 10 && elements < 200; ++row) {
        auto& line = DC::CreateRect(canvas, "Row", {0, 480.f - row * 100}, {1800, 90});
        auto& group = line.AddComponent<UI::HorizontalLayoutGroup>();
        group.spacing = 8;
        ++elements;
        for (int i = 0; i < 6 && elements < 200; ++i, ++elements) {
            auto& card = DC::CreateRect(line, "Card", {}, {64, 90}).AddComponent<UI::RawImage>();
            card.texture = i % 2 ? face : back;
        }
        for (int i = 0; i < 4 && elements < 199; ++i, elements += 2)
            DC::CreateButton(line, "Button", fmt::format("Кнопка {0}", row * 4 + i), {}, {160, 60});
        for (int i = 0; i < 5 && elements < 200; ++i, ++elements)
            DC::CreateText(line, "Text", fmt::format("Текст ♠♥ {0}", row * 4 + i), 28, {}, {140, 60});
    }
    for (int i = 0; i < 6; ++i) { // warm: textures uploaded, texts rasterised, copies made, buffers grown
        backend->Surface()->Invalidate();
        engine.Step(1.0 / 60);
    }
    long long before = BenchSupport::Allocations();
    auto rasterised = Rendering::Fonts::RasterizeCount();
    for (auto _ : state) {
        if (redraw) backend->Surface()->Invalidate();
        engine.Step(1.0 / 60);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["rasterised"] = static_cast<double>(Rendering::Fonts::RasterizeCount() - rasterised);
    state.counters["elements"] = elements;
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
}
BENCHMARK(UnchangedSceneOfTwoHundredElements)
    ->Args({960, 0})
    ->Args({1920, 0})
    ->Args({1920, 1})
    ->Unit(benchmark::kMicrosecond);

// A frame of play: a table of twelve cards lying turned and a hand of twelve in a fan, every card turning a
// little each frame as cards do in flight (so none is drawn from a copy). Argument: output width (16:9).
void TurningCardsFrame(benchmark::State& state) {
    Engine engine;
    const int width = static_cast<int>(state.range(0));
    auto backend = std::make_shared<Desktop::HeadlessBackend>(width, width * 9 / 16);
    engine.SetBackend(backend);
    UI::Canvas::SetReferenceResolution({1920, 1080});
    auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
    DC::CreateImage(canvas, "Table", Rendering::Color::FromRgba8(20, 90, 50))
        .GameObject()
        .GetRectTransform()
        ->Stretch();
    const char* ranks[] = {"6", "7", "8", "9", "10", "В", "Д", "К", "Т"};
    std::vector<SceneObject*> cards;
    for (int i = 0; i < 24; ++i) {
        const bool hand = i >= 12;
        auto& card = DC::CreateRect(canvas, "Card",
                                    hand ? Vector2{-440.f + (i - 12) * 80.f, -380.f}
                                         : Vector2{-600.f + (i % 6) * 220.f, i < 6 ? 140.f : -100.f},
                                    {150, 210});
        card.AddComponent<UI::RawImage>().texture = Rendering::CardPainter::Face(
            ranks[i % 9], i % 2 ? "♥" : "♠", i % 2 ? Rendering::CardPainter::Red() : Rendering::CardPainter::Black());
        card.SetLocalRotation(hand ? -22.f + (i - 12) * 4.f : (i % 5) * 9.f - 18.f);
        cards.push_back(&card);
    }
    for (int i = 0; i < 6; ++i)
        engine.Step(1.0 / 60);
    long long before = BenchSupport::Allocations();
    float turn = 0.37f;
    for (auto _ : state) {
        for (auto* card : cards)
            card->SetLocalRotation(card->LocalRotation() + turn);
        turn = -turn;
        engine.Step(1.0 / 60);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(TurningCardsFrame)->Arg(1920)->Arg(1280)->Unit(benchmark::kMicrosecond);

} // namespace

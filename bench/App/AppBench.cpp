// The whole game's costs: a cold start to the first drawn menu frame, an idle menu frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "App/Scene/GameScene.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/FakeTransport.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "bench/Support/CountingAllocator.h"

namespace {

// The settings in a folder of their own; the server client on a socket that never connects and an HTTP
// client that answers the online count.
struct Game {
    std::string folder;
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<TestSupport::FakeWebSocket> socket = std::make_shared<TestSupport::FakeWebSocket>();
    std::optional<Platform::Engine> engine;

    Game() {
        folder = (std::filesystem::temp_directory_path() / "zuzez-bench-app").string();
        std::filesystem::create_directories(folder);
        ::setenv("ZUZEZ_DATA_DIR", folder.c_str(), 1);
        Platform::Storage::Settings::SetInstance(
            std::make_shared<Platform::Storage::Settings>(folder + "/settings.db"));
        http->bodies["http://127.0.0.1:8766/OnlinePlayersCount"] = R"({"count": 3})";
    }
    ~Game() {
        engine.reset();
        Platform::Storage::Settings::SetInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // From nothing to the first frame drawn with the menu current.
    void Start() {
        engine.emplace();
        engine->SetBackend(std::make_shared<Platform::Desktop::HeadlessBackend>(1920, 1080));
        Platform::UI::Canvas::SetReferenceResolution({1920, 1080});
        engine->GetScene().CreateObject("Main").AddComponent<MainThreadDispatcher>();
        App::SceneOptions options;
        options.httpClientFactory = [this](Services::Net::ServerClient&) { return http; };
        options.webSocketFactory = [this](Services::Net::ServerClient&) { return socket; };
        App::BuildGameScene(engine->GetScene(), options);
        engine->Step(1.0 / 60);
    }
    bool AtMenu() {
        auto* switcher = engine->GetScene().FindComponent<Screens::ScreenSwitcher>(true);
        return switcher && dynamic_cast<Canvas::MenuCanvas*>(switcher->CurrentScreen());
    }
};

void ColdStartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        state.ResumeTiming();
        game.Start();
        if (!game.AtMenu()) state.SkipWithError("the menu is not current after the first frame");
        state.PauseTiming();
        game.engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColdStartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame at the menu, warm; 60 of them a second make the menu's idle load.
void IdleMenuFrame(benchmark::State& state) {
    Game game;
    game.Start();
    for (int i = 0; i < 300; ++i)
        game.engine->Step(1.0 / 60);
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        game.engine->Step(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["share of a core at 60 fps"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(IdleMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

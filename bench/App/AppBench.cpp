// The whole game's costs: a cold start to the first drawn menu frame, an idle menu frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "App/Scene/GameScene.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/Factories/BotFactory.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "TestSupport/Net/FakeTransport.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"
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
        // Each engine opens its settings there.
        ::setenv("ZUZEZ_DATA_DIR", folder.c_str(), 1);
        http->bodies["http://127.0.0.1:8766/OnlinePlayersCount"] = R"({"count": 3})";
    }
    ~Game() {
        engine.reset();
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

using ZuzezNet::Bytes;
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three seats, the server's form.
const char* const threeSeats = R"({"GameId": 900,
  "DeckData": {"Trump": 2, "HiddenCards": [{"Suit": 1, "Rank": 2}], "CurrentTrumpCard": {"Suit": 2, "Rank": 3}},
  "RoundData": {"Index": 3, "Players": {"MainAttacker": {"Id": 501, "Name": "Гость 501"}, "SupplyAttackers": [],
    "Defender": {"Id": 502, "Name": "Вася"}, "PassedPlayers": []},
    "FieldData": {"SlotDatas": [{}, {}, {}, {}, {}, {}]}, "OutStackCards": []},
  "Players": {"All": [
    {"PlayerId": {"Id": 501, "Name": "Гость 501"}, "Cards": [{"Suit": 3, "Rank": 8}], "PlayerState": 0},
    {"PlayerId": {"Id": 502, "Name": "Вася"}, "Cards": [{"Suit": 0, "Rank": 0}], "PlayerState": 0},
    {"PlayerId": {"Id": 503, "Name": "Оля"}, "Cards": [{"Suit": 0, "Rank": 1}], "PlayerState": 0}],
    "OrderedWinners": []},
  "OutStackedCards": [], "NextRoundReady": false, "IsGameEnded": false})";

// An online game of three on the game screen, logged in over the scripted socket.
struct OnlineGame : Game {
    OnlineGame() {
        Start();
        engine->Step(1.0 / 60);
        socket->Open();
        engine->Step(1.0 / 60);
        Push(25, Join(ZuzezNet::IntData(501).GetBytes(), ZuzezNet::StringData("tok").GetBytes()));
        engine->Step(1.0 / 60);
        Push(30, ZuzezNet::PlayerInfoData(501, "Гость 501", 4, 2500, 3, 9).GetBytes());
        engine->Step(1.0 / 60);
        namespace P = Services::Net::Parsing;
        auto data = std::make_shared<const ZuzezCore::Data::GameplayData>(
            P::JsonReader::Deserialize<P::GameplayDataJsonResponse>(threeSeats).ToData());
        auto* client = engine->GetScene().FindComponent<Services::Net::ServerClient>(true);
        auto* switcher = engine->GetScene().FindComponent<Screens::ScreenSwitcher>(true);
        switcher->Switch<Canvas::GameplayCanvas>(std::make_shared<const Canvas::Args::OnlineGameStartedArgs>(
            data,
            std::vector<ZuzezNet::PlayerInfoData>{ZuzezNet::PlayerInfoData(502, "Вася", 3, 900, 1, 2),
                                                  ZuzezNet::PlayerInfoData(503, "Оля", 5, 700, 4, 9)},
            false, false, 100, std::make_shared<Gameplay::GameplayAdapter::CachedTimerNetValue>(*client)));
        for (int i = 0; i < 200; ++i)
            engine->Step(1.0 / 60);
    }
    void Push(std::uint16_t code, const Bytes& payload) { socket->Push(ZuzezNet::Message(code, payload).GetBytes()); }
};

// One server message of an online game, from the socket through the job queue to the seat, its log lines
// included.
void OnlineMessage(benchmark::State& state) {
    OnlineGame game;
    const int kind = static_cast<int>(state.range(0));
    Bytes frame;
    if (kind == 0) {
        frame = ZuzezNet::Message(
                    80, Join(Join(ZuzezNet::IntData(502).GetBytes(), Bytes{12, 30}), ZuzezNet::IntData(30).GetBytes()))
                    .GetBytes();
        state.SetLabel("turn timer");
    } else if (kind == 1) {
        frame = ZuzezNet::Message(60, Join(Bytes{151}, ZuzezNet::IntData(502).GetBytes())).GetBytes();
        state.SetLabel("say");
    } else {
        frame =
            ZuzezNet::Message(62, Join(ZuzezNet::IntData(10).GetBytes(), ZuzezNet::IntData(503).GetBytes())).GetBytes();
        state.SetLabel("win");
    }
    auto* screen = game.engine->GetScene().FindComponent<Canvas::GameplayCanvas>(true);
    if (!screen || !screen->GameplayStateAdapter()) {
        state.SkipWithError("the online game did not open");
        return;
    }
    Platform::ScopedLogCapture log;
    // The server client hands each received message to the main-thread job queue: one drain runs it.
    for (auto _ : state) {
        game.socket->Push(frame);
        game.engine->Jobs().Drain();
    }
    state.counters["log lines/msg"] = static_cast<double>(log.Lines().size()) / static_cast<double>(state.iterations());
}
BENCHMARK(OnlineMessage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A frame of a four-player game against bots, the table drawn to the 1920x1080 surface: logic and drawing.
void FourPlayerGameFrame(benchmark::State& state) {
    Game game;
    game.Start();
    auto& scene = game.engine->GetScene();
    auto* bots = scene.FindComponent<BotFactory>(true);
    scene.FindComponent<Screens::ScreenSwitcher>(true)->Switch<Canvas::GameplayCanvas>(
        std::make_shared<const Canvas::Args::LocalGameStartedArgs>(bots->GetRandomBots(3), true, false, false));
    for (int i = 0; i < 300; ++i)
        game.engine->Step(1.0 / 60);
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        game.engine->Step(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(FourPlayerGameFrame)->Unit(benchmark::kMicrosecond);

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
// Frames at 60 fps, with their allocations and the share of a core they would take.
void MeasureFrames(benchmark::State& state, Game& game) {
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        game.engine->Step(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
    state.counters["share of a core at 60 fps"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void IdleMenuFrame(benchmark::State& state) {
    Game game;
    game.Start();
    for (int i = 0; i < 300; ++i)
        game.engine->Step(1.0 / 60);
    MeasureFrames(state, game);
}
BENCHMARK(IdleMenuFrame)->Unit(benchmark::kMicrosecond);

// A four-player game against bots at the table waiting for my move, the pass/take button pulsing: a frame
// of the drawing loop at 60 frames a second.
struct WaitingTable : Game {
    bool ready = false;
    WaitingTable() {
        Start();
        auto& scene = engine->GetScene();
        auto* bots = scene.FindComponent<BotFactory>(true);
        scene.FindComponent<Screens::ScreenSwitcher>(true)->Switch<Canvas::GameplayCanvas>(
            std::make_shared<const Canvas::Args::LocalGameStartedArgs>(bots->GetRandomBots(3), true, false, false));
        // The bots play until I must move; the reminder starts the pulse after five seconds of it. When I
        // lead (my cards glow, the button is hidden), one of them goes to the field.
        for (int i = 0; i < 60 * 240 && !ready; ++i) {
            engine->Step(1.0 / 60);
            auto* content = scene.FindComponent<Gameplay::GameTableContent>();
            if (!content) continue;
            ready = content->PassButton().IsPulsing();
            if (i % 60 != 0 || content->PassButton().IsShown()) continue;
            auto& me = content->MePlayer();
            for (auto* card : me.cardHolder->PeekAllCards())
                if (card->Highlight()) {
                    for (const auto& slot : content->FightTableView().Slots())
                        if (slot.IsFree()) {
                            me.DragableOnEnded(slot.Position(), card->Dragable());
                            break;
                        }
                    break;
                }
        }
        for (int i = 0; i < 60; ++i)
            engine->Step(1.0 / 60);
    }
};

void WaitingForMyMoveFrame(benchmark::State& state) {
    WaitingTable game;
    if (!game.ready) {
        state.SkipWithError("the table never waited for my move with the button pulsing");
        return;
    }
    MeasureFrames(state, game);
}
BENCHMARK(WaitingForMyMoveFrame)->Unit(benchmark::kMicrosecond);

// A second of that table as the loop paces it (each frame when the engine asks for the next, on a virtual
// clock): the time of one is the loop's share of a core.
void WaitingForMyMoveSecond(benchmark::State& state) {
    WaitingTable game;
    if (!game.ready) {
        state.SkipWithError("the table never waited for my move with the button pulsing");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        const double end = game.engine->RealTime() + 1.0;
        while (game.engine->RealTime() < end) {
            game.engine->Step(game.engine->NextFrameIn());
            ++frames;
        }
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(WaitingForMyMoveSecond)->Unit(benchmark::kMillisecond);

} // namespace

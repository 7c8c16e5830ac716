// The game executable: its window, or a clear word and exit code 1 when there is no display.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "App/CommandLine.h"
#include "App/Scene/GameScene.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/WindowBackend.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#if ZUZEZ_DEVELOPER_BUILD
#include "App/Developer/BotGame.h"
#include "App/Developer/DailyRewardsPlaygroundScene.h"
#endif

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

} // namespace

int main(int argc, char** argv) {
    // First of all: a stop asked for while the game starts still ends it cleanly. Before this only the dynamic
    // loader runs, which nothing of ours can precede.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const auto parsed = App::ParseCommandLine(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) return *code;
    const auto& options = std::get<App::CommandLine>(parsed);

    const auto started = std::chrono::steady_clock::now();
    Platform::Engine engine;
    auto window = Platform::Desktop::WindowBackend::TryCreate("Zuzez", options.width, options.height);
    if (!window) {
        // Running on without a window would only wait for a stop signal, showing nothing to anyone.
        std::fprintf(stderr, "zuzez: no display: the game cannot open its window (is DISPLAY set?)\n");
        Platform::Debug::Flush();
        return 1;
    }
    engine.SetBackend(window);
    // The sound device opens once the first frame is on the screen: the window does not wait for it.
    engine.AtEndOfFrame([started] {
        Platform::Debug::Log("First frame after " +
                             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - started)
                                                .count()) +
                             " ms");
        Platform::Audio::AudioSystem::Open();
    });
    std::printf("zuzez %s: window open\n", Platform::Application::Version().c_str());
    std::fflush(stdout);
    // A stop signal is noticed within a fifth of a second; a poll would run every frame and keep the idle loop
    // from ever waiting.
    std::function<void()> watchStop = [&engine, &watchStop] {
        if (stopRequested)
            engine.Quit(0);
        else
            engine.Schedule(Platform::TimeBase::Real, 0.2, watchStop);
    };
    engine.Schedule(Platform::TimeBase::Real, 0.2, watchStop);
    auto& main = engine.GetScene().CreateObject("Main");
    main.AddComponent<MainThreadDispatcher>();
#if ZUZEZ_DEVELOPER_BUILD
    // Developer build only: a game against bots at once, or the daily-rewards harness, instead of the game.
    if (options.botGame)
        App::Developer::OpenBotGame(engine.GetScene(), *options.botGame);
    else if (options.dailyRewardsPlayground)
        App::Developer::OpenDailyRewardsPlayground(engine.GetScene());
    else
#endif
    {
        App::SceneOptions scene;
#if ZUZEZ_DEVELOPER_BUILD || ZUZEZ_DEVELOPER_CHANNEL
        // The developer build, and the tests' copy of the game that a window driver plays.
        scene.developerChannel = true;
#endif
        App::BuildGameScene(engine.GetScene(), scene);
    }

    int code = engine.Run();
    Platform::Audio::AudioSystem::Close();
    Platform::Debug::Flush();
    std::printf("zuzez: closed\n");
    return code;
}

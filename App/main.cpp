// The game executable: a window when there is a display, otherwise the same loop headless.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "App/Scene/GameScene.h"
#include "App/Scene/SceneValues.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Desktop/WindowBackend.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#if ZUZEZ_DEVELOPER_BUILD
#include "App/Developer/BotGame.h"
#endif

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

// "--window 1920x1080": the window's size in pixels.
bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width >= 320 && height >= 200 && width <= 7680 &&
           height <= 4320;
}

} // namespace

int main(int argc, char** argv) {
    // First of all: a stop asked for while the game starts still ends it cleanly. Before this only the dynamic
    // loader runs, which nothing of ours can precede.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    int width = App::SceneValues::windowWidth, height = App::SceneValues::windowHeight;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zuzez %s\n", Platform::Application::Version().c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
            if (!ParseSize(argv[++i], width, height)) {
                std::fprintf(stderr, "zuzez: --window takes WIDTHxHEIGHT, for example 1920x1080\n");
                return 2;
            }
        }
    }
    const auto started = std::chrono::steady_clock::now();
    Platform::Engine engine;
    auto window = Platform::Desktop::WindowBackend::TryCreate("Zuzez", width, height);
    if (window) {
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
    } else {
        engine.SetBackend(std::make_shared<Platform::Desktop::HeadlessBackend>());
        std::printf("zuzez %s: no display, running headless until stopped\n", Platform::Application::Version().c_str());
    }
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
    // Developer build only: "--bot-game N" opens a game against N bots at once.
    if (auto bots = App::Developer::BotGameRequested(argc, argv))
        App::Developer::OpenBotGame(engine.GetScene(), *bots);
    else
#endif
    {
        App::SceneOptions options;
#if ZUZEZ_DEVELOPER_BUILD || ZUZEZ_DEVELOPER_CHANNEL
        // The developer build, and the tests' copy of the game that a window driver plays.
        options.developerChannel = true;
#endif
        App::BuildGameScene(engine.GetScene(), options);
    }

    int code = engine.Run();
    Platform::Audio::AudioSystem::Close();
    Platform::Debug::Flush();
    std::printf("zuzez: closed\n");
    return code;
}

// The game executable: a window when there is a display, otherwise the same loop headless.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Platform/Audio/Audio.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Desktop/WindowBackend.h"
#include "Platform/Log/Debug.h"
#include "Platform/Rendering/CardPainter.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Tools/MainThreadDispatcher.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

// Until the screens exist: the title, a card face and a card back.
void BuildPlaceholder(Platform::Scene& scene) {
    using namespace Platform;
    namespace DC = UI::DefaultControls;
    auto& canvas = DC::CreateCanvas(scene, "Canvas").GameObject();
    DC::CreateImage(canvas, "Table", Rendering::Color::FromRgba8(20, 90, 50))
        .GameObject()
        .GetRectTransform()
        ->Stretch();
    DC::CreateText(canvas, "Title", "Zuzez", 96, {0, 300}, {800, 140}).fontStyle = Rendering::FontStyle::Bold;
    auto& face = DC::CreateRect(canvas, "Face", {-130, -40}, {200, 280}).AddComponent<UI::RawImage>();
    face.texture = Rendering::CardPainter::Face("Т", "♠", Rendering::CardPainter::Black());
    auto& back = DC::CreateRect(canvas, "Back", {130, -40}, {200, 280}).AddComponent<UI::RawImage>();
    back.texture = Rendering::CardPainter::Back();
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zuzez %s\n", Platform::Application::Version().c_str());
            return 0;
        }
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    Platform::Engine engine;
    auto window = Platform::Desktop::WindowBackend::TryCreate("Zuzez", 1280, 720);
    if (window) {
        engine.SetBackend(window);
        Platform::Audio::AudioSystem::Open();
        std::printf("zuzez %s: window open\n", Platform::Application::Version().c_str());
    } else {
        engine.SetBackend(std::make_shared<Platform::Desktop::HeadlessBackend>());
        std::printf("zuzez %s: no display, running headless until stopped\n", Platform::Application::Version().c_str());
    }
    std::fflush(stdout);
    engine.AddPoll([&engine] {
        if (stopRequested) engine.Quit(0);
        return false;
    });
    auto& root = engine.GetScene().CreateObject("Main");
    root.AddComponent<MainThreadDispatcher>();
    BuildPlaceholder(engine.GetScene());

    int code = engine.Run();
    Platform::Audio::AudioSystem::Close();
    Platform::Debug::Flush();
    std::printf("zuzez: closed\n");
    return code;
}
